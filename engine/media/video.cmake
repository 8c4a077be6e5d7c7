# Video files played into textures through the filter graph's stand-in, and
# the registry of players that a device reset waits on.
list(APPEND ENGINE_SOURCES
  media/TextureVideoRenderer.cpp
  media/VideoPlayer.cpp
  media/VideoPlayerManager.cpp
)
