list(APPEND GAME_TEST_SOURCES
  engine/gui/GuiSetupTest.cpp
  engine/gui/GuiWindowLayerTest.cpp
  engine/gui/RendererTest.cpp
  engine/gui/ResourceProviderTest.cpp
  engine/gui/TextureTest.cpp
)
