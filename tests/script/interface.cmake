list(APPEND GAME_TEST_SOURCES script/ScriptInterfaceTest.cpp)
