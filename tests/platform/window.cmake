list(APPEND ENGINE_TEST_SOURCES platform/window/WindowTest.cpp)
