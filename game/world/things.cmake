# Things, their per-character records, their manager, and the backpack.
list(APPEND GAME_SOURCES
  world/Backpack.cpp
  world/ManInfo.cpp
  world/Thing.cpp
  world/ThingsManager.cpp
)
