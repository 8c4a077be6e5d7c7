list(APPEND ENGINE_SOURCES
  resources/DescriptionList.cpp
  resources/LoadCycle.cpp
  resources/Resource.cpp
  resources/ResourceCP.cpp
  resources/ResourceGroup.cpp
  resources/ResourceGroupManager.cpp
  resources/ResourceRegistry.cpp
)
list(APPEND ENGINE_SOURCES
  resources/StringGroup.cpp
  resources/StringManager.cpp
)
