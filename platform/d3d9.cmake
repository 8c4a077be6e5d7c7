# Direct3D 9 / D3DX 9 stand-in: SDL_Renderer device, recording twin, image
# decoding (SDL2_image for png/jpg/bmp, our reader for dds).
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
get_target_property(sdl2_image_dirs PkgConfig::SDL2_IMAGE INTERFACE_INCLUDE_DIRECTORIES)
if(sdl2_image_dirs)
  set_target_properties(PkgConfig::SDL2_IMAGE PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${sdl2_image_dirs}")
endif()
list(APPEND PLATFORM_SOURCES
  d3d9/D3D9.cpp
  d3d9/D3DX9.cpp
  d3d9/DdsReader.cpp
  d3d9/DeviceCore.cpp
  d3d9/DxErr.cpp
  d3d9/ImageDecoder.cpp
  d3d9/RecordingDevice.cpp
  d3d9/SdlDevice.cpp
  d3d9/TextureWrap.cpp
)
list(APPEND PLATFORM_LIBS PkgConfig::SDL2_IMAGE)
