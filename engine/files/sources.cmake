list(APPEND ENGINE_SOURCES
  files/FileLoader.cpp
  files/FileNames.cpp
  files/Unpacker.cpp
  files/XmlFile.cpp
)
