# Flash control stand-in: SWF movies read and decoded with FFmpeg
# (libavformat, libavcodec, libswscale, libswresample), their headers read
# with zlib for compressed movies.
pkg_check_modules(FFMPEG_FLASH REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(ZLIB_FLASH REQUIRED IMPORTED_TARGET zlib)
foreach(target PkgConfig::FFMPEG_FLASH PkgConfig::ZLIB_FLASH)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endforeach()
list(APPEND PLATFORM_SOURCES
  MediaBytes.cpp
  flash/FlashControl.cpp
  flash/SwfHeader.cpp
  flash/SwfMovie.cpp
)
list(APPEND PLATFORM_LIBS PkgConfig::FFMPEG_FLASH PkgConfig::ZLIB_FLASH)
