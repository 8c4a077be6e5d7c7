# Video files played into textures: the filter graph's stand-in over FFmpeg
# (the FFmpeg set-up of flash.cmake, which comes first).
list(APPEND PLATFORM_SOURCES
  video/FilterGraph.cpp
  video/MediaFile.cpp
)
