# The status bar shown while a level is played.
list(APPEND GAME_SOURCES
  hud/StatusBar.cpp
)
