list(APPEND GAME_TEST_SOURCES
  game/characters/ManBindingsTest.cpp
  game/characters/ManDemoDataTest.cpp
  game/characters/ManFilesTest.cpp
  game/characters/ManStepTest.cpp
  game/characters/ManWalkTest.cpp
)
