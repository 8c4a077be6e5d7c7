list(APPEND ENGINE_TEST_SOURCES engine/core/QFStringTest.cpp engine/core/NamedObjManagerTest.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/core/XmlUtilsTest.cpp)
