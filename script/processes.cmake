# Script processes, their scheduler, the watch on the Lua state they run on,
# the sandbox that state is made in, their Lua classes and the conversion of
# engine objects for Lua.
list(APPEND SCRIPT_SOURCES
  Process.cpp
  ProcessBindings.cpp
  ProcessManager.cpp
  ProcessOwners.cpp
  ScriptBinding.cpp
  ScriptSandbox.cpp
  ScriptState.cpp
)
