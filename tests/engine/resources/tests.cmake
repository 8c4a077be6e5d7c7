list(APPEND ENGINE_TEST_SOURCES engine/resources/ResourceTest.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/resources/StringTableTest.cpp)
