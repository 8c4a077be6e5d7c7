# Kernel services: frame timer, frame limiter, start parameters, crash guard.
list(APPEND ENGINE_SOURCES
  kernel/CrashGuard.cpp
  kernel/FrameLimiter.cpp
  kernel/Kernel.cpp
  kernel/KernelParams.cpp
  kernel/Timer.cpp
)
