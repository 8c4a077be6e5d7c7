# Screen states: the loading screen's season and level numbers.
list(APPEND SCREENS_SOURCES states/LevelLoad.cpp)
