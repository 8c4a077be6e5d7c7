# Flash movies: the control's host and the texture the movie screen draws.
list(APPEND ENGINE_SOURCES
  media/FlashPlayer.cpp
  media/FlashTexture.cpp
)
