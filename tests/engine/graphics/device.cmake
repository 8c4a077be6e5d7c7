list(APPEND ENGINE_TEST_SOURCES
  engine/graphics/GraphicsLayerTest.cpp
  engine/graphics/MainGraphicsTest.cpp
)
