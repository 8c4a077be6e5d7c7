# The level: loading, scoring and its windows.
list(APPEND GAME_TEST_SOURCES
  game/world/DemoLevelsTest.cpp
  game/world/InfoWindowTest.cpp
  game/world/LevelPlayTest.cpp
  game/world/LevelScoringTest.cpp
  game/world/LevelTest.cpp
)
