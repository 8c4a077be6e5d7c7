# The link between the characters and the script processes.
list(APPEND GAME_SOURCES
  scripting/ManScriptLink.cpp
)
