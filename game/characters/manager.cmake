# The character manager and the factories of the character classes.
list(APPEND GAME_SOURCES
  characters/ManCreaters.cpp
  characters/MansManager.cpp
)
