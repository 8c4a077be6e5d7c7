# Engine settings, keyboard, the Game with its state machine and documents.
list(APPEND GAME_SOURCES
  app/DocumentFile.cpp
  app/EngineSettings.cpp
  app/Game.cpp
  app/HiddenKeys.cpp
  app/KeyboardState.cpp
  app/LevelBalance.cpp
  app/Progress.cpp
  app/SettingsDocument.cpp
  app/StartLevel.cpp
)
