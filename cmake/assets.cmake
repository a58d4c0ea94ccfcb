# The icon file KYREL98.DLL, compiled from the text-art sources in assets/icons by the
# make_icons tool. It lands beside kyrel98 in the build tree, where the program finds its
# own files, and is installed into the data folder.
file(GLOB KYREL_ICON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/icons/*.txt)
list(SORT KYREL_ICON_SOURCES)
set(KYREL_ICON_FILE ${CMAKE_BINARY_DIR}/KYREL98.DLL)

add_custom_command(
  OUTPUT ${KYREL_ICON_FILE}
  COMMAND make_icons ${KYREL_ICON_FILE} ${KYREL_ICON_SOURCES}
  DEPENDS make_icons ${KYREL_ICON_SOURCES}
  COMMENT "Compiling the icons into KYREL98.DLL"
  VERBATIM)
add_custom_target(kyrel_assets ALL DEPENDS ${KYREL_ICON_FILE})
add_dependencies(kyrel98 kyrel_assets)

install(FILES ${KYREL_ICON_FILE} DESTINATION ${KYREL_DATA_INSTALL_DIR})
if(TARGET gallery)
  add_dependencies(gallery kyrel_assets)
endif()
