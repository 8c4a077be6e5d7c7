list(APPEND GAME_TEST_SOURCES
  game/world/DoorTest.cpp
  game/world/WayFindingTest.cpp
)
