list(APPEND ENGINE_TEST_SOURCES engine/files/FileLoaderTest.cpp)
