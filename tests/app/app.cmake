# The program's entry and the application that builds the screens.
list(APPEND GAME_TEST_SOURCES
  app/ApplicationTest.cpp
  app/EngineSettingsTest.cpp
  app/NoDisplayTest.cpp
)
