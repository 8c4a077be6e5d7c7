# The level: its record and loading, its scoring, the current season and
# level numbers with their folders, and the message and thing-info windows.
list(APPEND GAME_SOURCES
  world/InfoWindow.cpp
  world/Level.cpp
  world/LevelEntry.cpp
  world/LevelNumbers.cpp
  world/LevelPlay.cpp
  world/LevelScoring.cpp
)
