# Screen states: the loading screen's season and level numbers.
list(APPEND SCREENS_SOURCES states/LevelLoad.cpp)
list(APPEND SCREENS_SOURCES states/StateMainMenuChange.cpp)
list(APPEND SCREENS_SOURCES states/ScreenWindows.cpp states/StateGameMenu.cpp states/StateGameWin.cpp
     states/StateGameLose.cpp states/StateGamePointsWin.cpp states/StateLevelEnd.cpp states/YesOrNoState.cpp)
list(APPEND SCREENS_SOURCES states/StateMainMenuMain.cpp states/MagicRegistry.cpp states/AlphaPulse.cpp
     states/MainMenuListeners.cpp)
list(APPEND SCREENS_SOURCES states/IntroState.cpp states/StateGameStart.cpp)
