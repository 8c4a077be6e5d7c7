list(APPEND SCREENS_SOURCES
  hud/StatusBar.cpp
)
