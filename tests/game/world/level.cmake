# The level: loading, scoring and its windows.
list(APPEND GAME_TEST_SOURCES
  game/world/LevelTest.cpp
)
