# Source lists live beside the sources: each folder holds one or more *.cmake
# fragments that append to a list variable. include_fragments(<base> <folders>...)
# includes every fragment of those folders under <base>, in name order, in the
# caller's scope.
macro(include_fragments base)
  foreach(fragment_folder ${ARGN})
    file(GLOB fragment_files CONFIGURE_DEPENDS ${base}/${fragment_folder}/*.cmake)
    list(SORT fragment_files)
    foreach(fragment_file ${fragment_files})
      include(${fragment_file})
    endforeach()
  endforeach()
endmacro()
