list(APPEND GAME_TEST_SOURCES
  screens/gui/GuiSetupTest.cpp
  screens/gui/GuiWindowLayerTest.cpp
  screens/gui/RendererTest.cpp
  screens/gui/ResourceProviderTest.cpp
  screens/gui/ScreensLayoutTest.cpp
  screens/gui/TextureTest.cpp
)
