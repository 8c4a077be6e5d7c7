list(APPEND GAME_TEST_SOURCES screens/states/LevelLoadTest.cpp)
