# cmake -DRUNTIME=<staged runtime folder> -DVIEW=<folder> -P RuntimeView.cmake
# Makes VIEW afresh as a view of the runtime folder for a program that runs
# the kernel or the game: the read-only data linked, the settings and
# progress copied, so that what the program writes (the logs, progress) stays
# out of the folder where the game runs.
file(REMOVE_RECURSE "${VIEW}")
file(MAKE_DIRECTORY "${VIEW}")
foreach(name res res.xml res.pack)
  if(EXISTS "${RUNTIME}/${name}")
    file(CREATE_LINK "${RUNTIME}/${name}" "${VIEW}/${name}" SYMBOLIC)
  endif()
endforeach()
foreach(name EngineSettings.xml Game.xml GameSettings.xml)
  if(EXISTS "${RUNTIME}/${name}")
    file(COPY "${RUNTIME}/${name}" DESTINATION "${VIEW}")
  endif()
endforeach()
