list(APPEND ENGINE_TEST_SOURCES engine/kernel/KernelTest.cpp)
