list(APPEND GAME_TEST_SOURCES
  game/hud/StatusBarTest.cpp
)
