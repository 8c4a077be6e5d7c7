# The character states: standing, walking, turning, waiting at a door,
# playing an animation, hiding in a box and passing a door.
list(APPEND GAME_SOURCES
  characters/ManStand.cpp
  characters/ManMove.cpp
  characters/ManChangeDirection.cpp
  characters/ManWait.cpp
  characters/ManPlayAnim.cpp
  characters/ManInBox.cpp
  characters/ManChangeLocation.cpp
)
