# Stages the runtime folder the game runs in: the demo's files from data/
# plus what the tools generate (pictures, the world's art, sounds and movies in "res_"), in ${RUNTIME_DIR}, and at the end
# the resource pack made from everything in its "res" folder.

set(RUNTIME_DIR ${PROJECT_BINARY_DIR}/runtime)
file(GLOB_RECURSE RUNTIME_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
file(GLOB RUNTIME_DATA_ENTRIES CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/data
     ${PROJECT_SOURCE_DIR}/data/*)
set(RUNTIME_KEPT_FILES Game.xml GameSettings.xml)

# The progress and settings documents are written by the game: each is
# copied only when the runtime folder has none (its rule depends on nothing),
# so progress survives a rebuild.
set(RUNTIME_COPY_COMMANDS)
set(RUNTIME_KEPT_OUTPUTS)
foreach(entry ${RUNTIME_DATA_ENTRIES})
  set(from ${PROJECT_SOURCE_DIR}/data/${entry})
  if(entry IN_LIST RUNTIME_KEPT_FILES)
    add_custom_command(
      OUTPUT ${RUNTIME_DIR}/${entry}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${RUNTIME_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy ${from} ${RUNTIME_DIR}/${entry}
      COMMENT "Staging ${entry}, which the runtime folder lacks"
      VERBATIM)
    list(APPEND RUNTIME_KEPT_OUTPUTS ${RUNTIME_DIR}/${entry})
  elseif(IS_DIRECTORY ${from})
    list(APPEND RUNTIME_COPY_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy_directory ${from} ${RUNTIME_DIR}/${entry})
  else()
    list(APPEND RUNTIME_COPY_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy ${from} ${RUNTIME_DIR}/${entry})
  endif()
endforeach()

add_custom_command(
  OUTPUT ${RUNTIME_DIR}/.staged
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RUNTIME_DIR}
  ${RUNTIME_COPY_COMMANDS}
  COMMAND make_pictures ${RUNTIME_DIR}/res
  COMMAND make_world_art ${RUNTIME_DIR}/res
  COMMAND make_figures ${RUNTIME_DIR}/res
  COMMAND make_hud_art ${RUNTIME_DIR}/res
  COMMAND make_menu_art ${RUNTIME_DIR}/res
  COMMAND make_sounds ${RUNTIME_DIR}/res_
  COMMAND ${CMAKE_COMMAND} -E touch ${RUNTIME_DIR}/.staged
  DEPENDS ${RUNTIME_DATA_FILES} make_pictures make_world_art make_figures make_hud_art make_menu_art make_sounds ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Staging the runtime folder"
  VERBATIM)

# The movies, written into "res_\Video" on their own stamp: only a change of
# their tool makes them again.
add_custom_command(
  OUTPUT ${RUNTIME_DIR}/.movies
  COMMAND make_movies ${RUNTIME_DIR}/res_
  COMMAND ${CMAKE_COMMAND} -E touch ${RUNTIME_DIR}/.movies
  DEPENDS make_movies
  COMMENT "Writing the movies"
  VERBATIM)

# The pack "res.xml" + "res.pack" of the whole "res" folder. It is made
# last, after every target that "runtime" depends on has staged its files
# into "res", and on every build, since those targets are not known here; it
# is made aside and copied only when it differs, so an unchanged pack keeps
# its time.
set(RUNTIME_PACK_DIR ${PROJECT_BINARY_DIR}/runtime-pack)
add_custom_command(
  OUTPUT ${RUNTIME_DIR}/.pack-checked
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RUNTIME_PACK_DIR}
  COMMAND make_pack ${RUNTIME_DIR}/res ${RUNTIME_PACK_DIR}/res.xml res.pack
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${RUNTIME_PACK_DIR}/res.xml ${RUNTIME_PACK_DIR}/res.pack
          ${RUNTIME_DIR}
  DEPENDS ${RUNTIME_DIR}/.staged make_pack
  COMMENT "Packing the runtime resources"
  VERBATIM)
set_source_files_properties(${RUNTIME_DIR}/.pack-checked PROPERTIES SYMBOLIC TRUE)

add_custom_target(runtime ALL DEPENDS ${RUNTIME_DIR}/.staged ${RUNTIME_KEPT_OUTPUTS} ${RUNTIME_DIR}/.pack-checked
                  ${RUNTIME_DIR}/.movies)

# The program beside its data, as an installed game has it: movies are found
# in the program's own folder, sounds and everything else in the current
# one, so the game runs from the runtime folder as "./game". Its own target,
# so that the tests' need of the data never waits for the program.
add_custom_command(
  OUTPUT ${RUNTIME_DIR}/game
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RUNTIME_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:game_program> ${RUNTIME_DIR}/game
  DEPENDS game_program
  COMMENT "Placing the game program in the runtime folder"
  VERBATIM)
add_custom_target(runtime_program ALL DEPENDS ${RUNTIME_DIR}/game)
include(${CMAKE_CURRENT_LIST_DIR}/gui-data.cmake)
