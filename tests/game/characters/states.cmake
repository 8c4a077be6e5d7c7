list(APPEND GAME_TEST_SOURCES
  game/characters/ManStatesTest.cpp
  game/characters/ManChangeLocationTest.cpp
)
