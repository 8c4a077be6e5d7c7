# Locations and their manager, location points, depth-ordered drawing.
list(APPEND GAME_SOURCES
  world/DrawList.cpp
  world/DrawObject.cpp
  world/Location.cpp
  world/LocationManager.cpp
  world/LocationPoint.cpp
)
