# Stages the runtime folder the game runs in: the demo's files from data/
# plus what the tools generate (pictures), in ${RUNTIME_DIR}.
set(RUNTIME_DIR ${PROJECT_BINARY_DIR}/runtime)
file(GLOB_RECURSE RUNTIME_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)

add_custom_command(
  OUTPUT ${RUNTIME_DIR}/.staged
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data ${RUNTIME_DIR}
  COMMAND make_pictures ${RUNTIME_DIR}/res
  COMMAND ${CMAKE_COMMAND} -E touch ${RUNTIME_DIR}/.staged
  DEPENDS ${RUNTIME_DATA_FILES} make_pictures
  COMMENT "Staging the runtime folder"
  VERBATIM)
add_custom_target(runtime ALL DEPENDS ${RUNTIME_DIR}/.staged)
