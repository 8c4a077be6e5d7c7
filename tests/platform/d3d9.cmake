list(APPEND ENGINE_TEST_SOURCES
  platform/d3d9/D3DXTextureTest.cpp
  platform/d3d9/DdsReaderTest.cpp
  platform/d3d9/RecordingDeviceTest.cpp
  platform/d3d9/TextureWrapTest.cpp
)
