list(APPEND ENGINE_TEST_SOURCES platform/SoundTest.cpp)
