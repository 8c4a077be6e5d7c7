list(APPEND GAME_TEST_SOURCES screens/states/LevelLoadTest.cpp)
# The screens' layout as the GUI reads it.
list(APPEND GAME_TEST_SOURCES screens/states/ScreensLayoutTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/LevelChoiceTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/InGameScreensTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/MainMenuTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/MoviesTest.cpp)
