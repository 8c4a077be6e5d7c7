list(APPEND ENGINE_TEST_SOURCES platform/input/DirectInputTest.cpp)
