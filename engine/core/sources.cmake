list(APPEND ENGINE_SOURCES
  core/NameCompare.cpp
  core/NamedObj.cpp
  core/QFString.cpp
)
list(APPEND ENGINE_SOURCES core/XmlUtils.cpp)
