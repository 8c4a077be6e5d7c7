list(APPEND GAME_TEST_SOURCES
  game/world/DrawObjectTest.cpp
  game/world/LocationTest.cpp
)
