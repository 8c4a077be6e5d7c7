# Stages the GUI's runtime data beside ours in ${RUNTIME_DIR}/res/datafiles:
# the library's TaharezLook skin (scheme, imageset and picture, looknfeel)
# from its data package and the DejaVu TrueType fonts that our .font files
# name. Nothing of either is kept in the repository.
#
# Included from runtime.cmake, it adds the target gui_data; run as a script
# (cmake -P) it does the copying, with two changes to the library's files:
# the scheme loses its own font (our fonts come from data/), and the
# looknfeel's windows ask for no automatic rendering surface (the renderer
# offers no render-to-texture).

if(CMAKE_SCRIPT_MODE_FILE)
  set(out ${GUI_DATA_OUT})
  file(MAKE_DIRECTORY ${out}/schemes ${out}/imagesets ${out}/looknfeel ${out}/fonts)

  file(READ ${GUI_SKIN_DIR}/schemes/TaharezLook.scheme scheme)
  string(REGEX REPLACE "[ \t]*<Font [^>]*/>[ \t]*\r?\n" "" scheme "${scheme}")
  # The head-up bar's pictures (drawn by make_hud_art) load with the skin.
  string(REPLACE "<Imageset filename=\"TaharezLook.imageset\" />"
         "<Imageset filename=\"TaharezLook.imageset\" />\n\t<Imageset filename=\"StatusBar.imageset\" />" scheme
         "${scheme}")
  if(NOT scheme MATCHES "StatusBar.imageset")
    message(FATAL_ERROR "TaharezLook.scheme: the head-up bar's imageset could not be added")
  endif()
  # So do the menus' pictures (drawn by make_menu_art).
  string(REPLACE "<Imageset filename=\"StatusBar.imageset\" />"
         "<Imageset filename=\"StatusBar.imageset\" />\n\t<Imageset filename=\"MainMenuBack.imageset\" />\n\t<Imageset filename=\"LevelChoiceBack.imageset\" />\n\t<Imageset filename=\"MainMenu.imageset\" />\n\t<Imageset filename=\"MenuPanels.imageset\" />"
         scheme "${scheme}")
  file(WRITE ${out}/schemes/TaharezLook.scheme "${scheme}")

  file(READ ${GUI_SKIN_DIR}/looknfeel/TaharezLook.looknfeel looknfeel)
  string(REGEX REPLACE "(name=\"AutoRenderingSurface\"[ \t]+value=\")true\"" "\\1false\"" looknfeel "${looknfeel}")
  if(looknfeel MATCHES "name=\"AutoRenderingSurface\"[ \t]+value=\"true\"")
    message(FATAL_ERROR "TaharezLook.looknfeel: AutoRenderingSurface still switched on")
  endif()
  file(WRITE ${out}/looknfeel/TaharezLook.looknfeel "${looknfeel}")

  file(COPY ${GUI_SKIN_DIR}/imagesets/TaharezLook.imageset ${GUI_SKIN_DIR}/imagesets/TaharezLook.png
       DESTINATION ${out}/imagesets)
  file(COPY ${GUI_FONT_FILES} DESTINATION ${out}/fonts)
  file(TOUCH ${GUI_DATA_STAMP})
  return()
endif()

find_path(GUI_SKIN_DIR schemes/TaharezLook.scheme
  PATHS /usr/share/cegui-0.8.7 /usr/share/cegui-0.8 /usr/share/cegui-0 /usr/share/cegui
  NO_DEFAULT_PATH REQUIRED)
set(GUI_FONT_NAMES DejaVuSans DejaVuSans-Bold DejaVuSerif DejaVuSansCondensed-Bold DejaVuSansCondensed-Oblique
    DejaVuSansMono-Bold)
set(GUI_FONT_FILES)
foreach(font ${GUI_FONT_NAMES})
  find_file(GUI_FONT_${font} ${font}.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
  list(APPEND GUI_FONT_FILES ${GUI_FONT_${font}})
endforeach()

set(GUI_DATA_OUT ${RUNTIME_DIR}/res/datafiles)
# The stamp stays outside "res", whose every file goes into the resource pack.
set(GUI_DATA_STAMP ${RUNTIME_DIR}/.gui-staged)
add_custom_command(
  OUTPUT ${GUI_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -DGUI_DATA_OUT=${GUI_DATA_OUT} -DGUI_DATA_STAMP=${GUI_DATA_STAMP}
          -DGUI_SKIN_DIR=${GUI_SKIN_DIR} "-DGUI_FONT_FILES=${GUI_FONT_FILES}" -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${CMAKE_CURRENT_LIST_FILE} ${GUI_SKIN_DIR}/schemes/TaharezLook.scheme
          ${GUI_SKIN_DIR}/imagesets/TaharezLook.imageset ${GUI_SKIN_DIR}/imagesets/TaharezLook.png
          ${GUI_SKIN_DIR}/looknfeel/TaharezLook.looknfeel ${GUI_FONT_FILES}
  COMMENT "Staging the GUI's skin and fonts"
  VERBATIM)
add_custom_target(gui_data DEPENDS ${GUI_DATA_STAMP})
add_dependencies(runtime gui_data)
