# Characters: the model and its files, the subclasses, animation and sound
# bindings, walk orders, stepping and arrival, and the hand-over to scripts.
list(APPEND GAME_SOURCES
  characters/CommonMan.cpp
  characters/Kelmo.cpp
  characters/Man.cpp
  characters/ManBindings.cpp
  characters/ManScriptMethods.cpp
  characters/ManStep.cpp
  characters/ManWalk.cpp
  characters/Pilko.cpp
  characters/ScriptRunner.cpp
)
