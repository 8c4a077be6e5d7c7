list(APPEND ENGINE_SOURCES
  graphics/GraphicsLayer.cpp
  graphics/GraphicsLayerManager.cpp
  graphics/MainGraphics.cpp
)
