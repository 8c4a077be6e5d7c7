list(APPEND GAME_TEST_SOURCES
  game/characters/MansManagerTest.cpp
  game/characters/ManScriptMethodsTest.cpp
)
