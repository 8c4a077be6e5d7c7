list(APPEND ENGINE_TEST_SOURCES
  engine/graphics/AnimPlayerTest.cpp
  engine/graphics/AnimationLoaderTest.cpp
)
