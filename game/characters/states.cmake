# The characters' states and the door passage.
list(APPEND GAME_SOURCES
  characters/ManChangeLocation.cpp
  characters/ManStates.cpp
)
