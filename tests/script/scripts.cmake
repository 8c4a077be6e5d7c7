list(APPEND GAME_TEST_SOURCES script/ScriptLoaderTest.cpp)
