# Window, message pump, key state and process calls of the kernel on SDL;
# Xlib tells what the desktop does with a full-screen request.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
list(APPEND PLATFORM_SOURCES
  window/EventInjector.cpp
  window/FullScreen.cpp
  window/KeyState.cpp
  window/MessagePump.cpp
  window/Process.cpp
  window/Window.cpp
  window/WindowManagerHints.cpp
)
list(APPEND PLATFORM_LIBS PkgConfig::X11)
