# Window, message pump, key state and process calls of the kernel on SDL.
list(APPEND PLATFORM_SOURCES
  window/EventInjector.cpp
  window/KeyState.cpp
  window/MessagePump.cpp
  window/Process.cpp
  window/Window.cpp
)
