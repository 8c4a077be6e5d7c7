# Script resources and their loader.
list(APPEND SCRIPT_SOURCES
  GameScript.cpp
  ScriptLoader.cpp
)
