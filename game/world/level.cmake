# The level: its record and loading, its scoring, and the message and
# thing-info windows.
list(APPEND GAME_SOURCES
  world/InfoWindow.cpp
  world/Level.cpp
  world/LevelEntry.cpp
  world/LevelPlay.cpp
  world/LevelScoring.cpp
)
