# DirectInput 8 stand-in: the system mouse on SDL's relative mouse mode, and
# the feed that stands in for it in tests.
list(APPEND PLATFORM_SOURCES
  input/DirectInput.cpp
  input/MouseFeed.cpp
)
