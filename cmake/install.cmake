# The program's own files, installed and in the build tree. The executable goes into bin
# (CMakeLists), the icon file KYREL98.DLL (assets.cmake) and the help text KYREL98.TXT
# (help.cmake) into the data folder. Here: the sample's RESOURCE.PLN beside them, so that
# a game folder without its own picture file (common outside DOS) opens with ours; the
# platform looks for these files by their bare names in the data folder. And the desktop
# entry with its icon.

# The picture file of the sample ship list that the build generates.
install(FILES ${CMAKE_BINARY_DIR}/sample/RESOURCE.PLN DESTINATION ${KYREL_DATA_INSTALL_DIR})
# The sample list itself, which the program opens when it is started without a folder
# where there is no ship list (a desktop menu, a terminal anywhere).
install(DIRECTORY ${CMAKE_BINARY_DIR}/sample/ DESTINATION ${KYREL_DATA_INSTALL_DIR}/sample)

install(FILES ${CMAKE_SOURCE_DIR}/assets/kyrel98.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/kyrel98.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

# In the build tree the program's own files lie beside the executable, where the platform
# looks for them too: a copy of the sample's RESOURCE.PLN there lets "./run DIR" open a
# game folder that has no picture file of its own, as the installed program does.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/RESOURCE.PLN
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/sample/RESOURCE.PLN ${CMAKE_BINARY_DIR}/RESOURCE.PLN
  DEPENDS ${CMAKE_BINARY_DIR}/sample/RESOURCE.PLN
  COMMENT "Placing the sample's RESOURCE.PLN beside kyrel98"
  VERBATIM)
add_custom_target(kyrel_program_pictures ALL DEPENDS ${CMAKE_BINARY_DIR}/RESOURCE.PLN)
# The sample's target is defined by a later file; tie the two at the end of the directory.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL add_dependencies kyrel_program_pictures kyrel_sample)
