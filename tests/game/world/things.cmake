list(APPEND GAME_TEST_SOURCES
  game/world/BackpackTest.cpp
  game/world/ThingTest.cpp
)
