list(APPEND ENGINE_TEST_SOURCES platform/CodePageTest.cpp platform/FileSystemTest.cpp platform/SoundTest.cpp)
