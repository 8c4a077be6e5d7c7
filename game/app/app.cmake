# Program start, settings, application, keyboard, the Game and its state
# machine.
list(APPEND GAME_SOURCES
  app/Application.cpp
  app/DocumentFile.cpp
  app/EngineSettings.cpp
  app/Game.cpp
  app/HiddenKeys.cpp
  app/KeyboardState.cpp
  app/LevelBalance.cpp
  app/Progress.cpp
  app/RunGame.cpp
  app/SettingsDocument.cpp
  app/StartLevel.cpp
)
