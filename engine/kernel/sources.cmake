list(APPEND ENGINE_SOURCES
  kernel/Log.cpp
)
