list(APPEND ENGINE_SOURCES media/SoundManager.cpp)
