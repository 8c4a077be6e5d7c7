list(APPEND ENGINE_SOURCES media/SoundFiles.cpp media/SoundManager.cpp)
