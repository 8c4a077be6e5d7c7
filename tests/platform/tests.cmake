list(APPEND ENGINE_TEST_SOURCES platform/FileSystemTest.cpp platform/SoundTest.cpp)
