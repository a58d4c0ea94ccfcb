# The help text KYREL98.TXT, which "Guida in linea" opens in the user's text editor.
# Its source assets/help/KYREL98.TXT is UTF-8 with LF line ends; make_help writes it as
# code page 437 with CR LF beside kyrel98 in the build tree, where the program finds its
# own files, and it is installed into the data folder.
set(KYREL_HELP_SOURCE ${CMAKE_SOURCE_DIR}/assets/help/KYREL98.TXT)
set(KYREL_HELP_FILE ${CMAKE_BINARY_DIR}/KYREL98.TXT)

add_custom_command(
  OUTPUT ${KYREL_HELP_FILE}
  COMMAND make_help ${KYREL_HELP_SOURCE} ${KYREL_HELP_FILE}
  DEPENDS make_help ${KYREL_HELP_SOURCE}
  COMMENT "Writing the help text KYREL98.TXT in code page 437"
  VERBATIM)
add_custom_target(kyrel_help ALL DEPENDS ${KYREL_HELP_FILE})
add_dependencies(kyrel98 kyrel_help)

install(FILES ${KYREL_HELP_FILE} DESTINATION ${KYREL_DATA_INSTALL_DIR})

# The translated help texts: assets/help/<code>/KYREL98.TXT, written the same way into
# <build>/<code>/KYREL98.TXT and installed into the data folder's <code> subfolder, where
# the program looks first when the interface language is <code>.
file(GLOB KYREL_TRANSLATED_HELP CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/help/*/KYREL98.TXT)
foreach(source ${KYREL_TRANSLATED_HELP})
  get_filename_component(folder ${source} DIRECTORY)
  get_filename_component(code ${folder} NAME)
  set(output ${CMAKE_BINARY_DIR}/${code}/KYREL98.TXT)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${code}
    COMMAND make_help ${source} ${output}
    DEPENDS make_help ${source}
    COMMENT "Writing the help text ${code}/KYREL98.TXT in code page 437"
    VERBATIM)
  add_custom_target(kyrel_help_${code} ALL DEPENDS ${output})
  add_dependencies(kyrel98 kyrel_help_${code})
  install(FILES ${output} DESTINATION ${KYREL_DATA_INSTALL_DIR}/${code})
endforeach()
