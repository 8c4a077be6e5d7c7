list(APPEND ENGINE_TEST_SOURCES engine/kernel/LogTest.cpp)
