list(APPEND GAME_TEST_SOURCES script/ProcessTest.cpp script/ProcessManagerTest.cpp script/ManScriptLinkTest.cpp
  script/ScriptSandboxTest.cpp)
