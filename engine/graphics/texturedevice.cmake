list(APPEND ENGINE_SOURCES graphics/TextureDevice.cpp)
