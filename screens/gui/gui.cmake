list(APPEND SCREENS_SOURCES
  gui/CeGuiGeometryBuffer.cpp
  gui/CeGuiImageCodec.cpp
  gui/CeGuiRender.cpp
  gui/CeGuiRenderTarget.cpp
  gui/CeGuiResourceProvider.cpp
  gui/CeGuiTexture.cpp
  gui/GuiSetup.cpp
  gui/GuiWindowLayer.cpp
)
