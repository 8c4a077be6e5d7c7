list(APPEND ENGINE_TEST_SOURCES engine/input/MouseTest.cpp)
