# Doors, their per-character passage data, their manager and way finding.
list(APPEND GAME_SOURCES
  world/Door.cpp
  world/DoorManInfo.cpp
  world/DoorsManager.cpp
  world/WayFinding.cpp
)
