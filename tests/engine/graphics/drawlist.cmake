list(APPEND ENGINE_TEST_SOURCES engine/graphics/DrawListTest.cpp)
