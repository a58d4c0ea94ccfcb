# Translations of the interface: the catalogues po/<code>.po, compiled with msgfmt into
# <build>/locale/<code>/LC_MESSAGES/kyrel98.mo (beside kyrel98, where the program looks
# first) and installed under the prefix's share/locale; the template po/kyrel98.pot for
# translators, made by xgettext from the sources (target kyrel_pot, part of the build);
# and `cmake --build build --target update_po`, which merges the template into every
# catalogue. A translation that code page 437 cannot show fails the build (check_catalogue).
find_program(KYREL_MSGFMT msgfmt REQUIRED)
find_program(KYREL_XGETTEXT xgettext REQUIRED)
find_program(KYREL_MSGMERGE msgmerge REQUIRED)

set(KYREL_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/locale)
target_compile_definitions(i18n PRIVATE KYREL_LOCALE_DIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")

file(GLOB KYREL_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(KYREL_MO_FILES)
foreach(po ${KYREL_PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  set(mo ${KYREL_LOCALE_BUILD_DIR}/${code}/LC_MESSAGES/kyrel98.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KYREL_LOCALE_BUILD_DIR}/${code}/LC_MESSAGES
    COMMAND ${KYREL_MSGFMT} --check --output-file=${mo}.new ${po}
    COMMAND check_catalogue ${po} ${mo}.new
    COMMAND ${CMAKE_COMMAND} -E rename ${mo}.new ${mo}
    DEPENDS ${po} check_catalogue
    COMMENT "Compiling the catalogue ${code}.po"
    VERBATIM)
  list(APPEND KYREL_MO_FILES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${code}/LC_MESSAGES)
endforeach()
add_custom_target(kyrel_translations ALL DEPENDS ${KYREL_MO_FILES})
add_dependencies(kyrel98 kyrel_translations kyrel_pot)

# The template: every text wrapped with _(), C_(), N_(), NC_(), NP_(), NCP_(),
# CP_(), PluralText() or TextUtf8() in the sources.
file(GLOB_RECURSE KYREL_MESSAGE_SOURCES CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT KYREL_MESSAGE_SOURCES)
set(KYREL_POT ${CMAKE_BINARY_DIR}/po/kyrel98.pot)
add_custom_command(
  OUTPUT ${KYREL_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${KYREL_XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
          --keyword=_ --keyword=N_ --keyword=TextUtf8 --keyword=HostMessage --keyword=C_:1c,2 --keyword=NC_:1c,2 --keyword=ContextText:1c,2
          --keyword=NP_:1,2 --keyword=NCP_:1c,2,3 --keyword=CP_:1c,2,3 --keyword=PluralText:1,2
          --package-name=Kyrel98 --package-version=${PROJECT_VERSION} --sort-by-file
          --output=${KYREL_POT} ${KYREL_MESSAGE_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${KYREL_MESSAGE_SOURCES}
  COMMENT "Collecting the interface texts into kyrel98.pot"
  VERBATIM)
add_custom_target(kyrel_pot ALL DEPENDS ${KYREL_POT})

set(KYREL_MERGES)
foreach(po ${KYREL_PO_FILES})
  list(APPEND KYREL_MERGES COMMAND ${KYREL_MSGMERGE} --update --backup=none --no-fuzzy-matching ${po} ${KYREL_POT})
endforeach()
add_custom_target(update_po ${KYREL_MERGES}
  COMMAND ${CMAKE_COMMAND} -E copy ${KYREL_POT} ${CMAKE_SOURCE_DIR}/po/kyrel98.pot
  DEPENDS ${KYREL_POT}
  COMMENT "Merging kyrel98.pot into the catalogues"
  VERBATIM)
