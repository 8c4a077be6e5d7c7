list(APPEND ENGINE_SOURCES
  graphics/Animation.cpp
  graphics/AnimationLoader.cpp
  graphics/AnimPlayer.cpp
  graphics/PlayerInterfaces.cpp
)
