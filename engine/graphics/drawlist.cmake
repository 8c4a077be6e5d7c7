list(APPEND ENGINE_SOURCES
  graphics/AncherPoint.cpp
  graphics/Color.cpp
  graphics/DrawItem.cpp
  graphics/Graphics.cpp
  graphics/RecycledBuffers.cpp
  graphics/Transform.cpp
)
