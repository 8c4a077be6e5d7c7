list(APPEND GAME_TEST_SOURCES
  screens/hud/StatusBarTest.cpp
)
