# The script interface: the Lua classes and globals the level's scripts see.
list(APPEND GAME_SOURCES
  scripting/bindings/CharacterApi.cpp
  scripting/bindings/LevelApi.cpp
  scripting/bindings/ScriptInterface.cpp
  scripting/bindings/SoundManagerWrapper.cpp
  scripting/bindings/WorldApi.cpp
)
