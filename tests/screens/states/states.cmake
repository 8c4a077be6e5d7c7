list(APPEND GAME_TEST_SOURCES screens/states/LevelLoadTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/LevelChoiceTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/InGameScreensTest.cpp)
list(APPEND GAME_TEST_SOURCES screens/states/MainMenuTest.cpp)
