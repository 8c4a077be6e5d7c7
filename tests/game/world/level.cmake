# The level: loading, scoring and its windows; the demo's first level played
# with the mouse.
list(APPEND GAME_TEST_SOURCES
  game/world/DemoLevelsTest.cpp
  game/world/LoadOrderTest.cpp
  game/world/InfoWindowTest.cpp
  game/world/LevelPlayTest.cpp
  game/world/LevelScoringTest.cpp
  game/world/LevelNumbersTest.cpp
  game/world/LevelTest.cpp
  game/world/PlayThroughTest.cpp
)
