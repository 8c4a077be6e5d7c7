# The bridge through which CEGUI draws into the engine's layers and reads its
# files from the engine's file source; the GUI set-up and window helpers.
list(APPEND ENGINE_SOURCES
  gui/CeGuiGeometryBuffer.cpp
  gui/CeGuiImageCodec.cpp
  gui/CeGuiRender.cpp
  gui/CeGuiRenderTarget.cpp
  gui/CeGuiResourceProvider.cpp
  gui/CeGuiTexture.cpp
  gui/GuiSetup.cpp
  gui/GuiWindowLayer.cpp
)
