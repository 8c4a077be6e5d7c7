list(APPEND GAME_TEST_SOURCES
  game/app/DocumentsOnDiskTest.cpp
  game/app/GameStateManagerTest.cpp
  game/app/GameTest.cpp
  game/app/KeyboardStateTest.cpp
  game/app/ProgressTest.cpp
  game/app/RuntimeDataTest.cpp
  game/app/SaveKillTest.cpp
  game/app/StartLevelTest.cpp
)
