# Script processes, their scheduler, the watch on the Lua state they run on
# and their Lua classes.
list(APPEND SCRIPT_SOURCES
  Process.cpp
  ProcessBindings.cpp
  ProcessManager.cpp
  ProcessOwners.cpp
  ScriptState.cpp
)
