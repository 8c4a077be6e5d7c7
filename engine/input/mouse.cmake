# The mouse devices: common history, DirectInput mouse, window-message mouse.
list(APPEND ENGINE_SOURCES
  input/Cursor.cpp
  input/Mouse.cpp
  input/MouseDevice.cpp
  input/WindowsMouse.cpp
)
