list(APPEND ENGINE_TEST_SOURCES
  engine/graphics/AnimationTest.cpp
  engine/graphics/ImageTest.cpp
  engine/graphics/LoadCycleTest.cpp
  engine/graphics/TextureTest.cpp
)
