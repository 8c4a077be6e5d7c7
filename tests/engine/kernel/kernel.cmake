list(APPEND ENGINE_TEST_SOURCES
  engine/kernel/CrashGuardTest.cpp
  engine/kernel/KernelParamsTest.cpp
  engine/kernel/TimerTest.cpp
)
