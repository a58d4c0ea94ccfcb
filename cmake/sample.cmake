# The sample ship list: make_sample writes a complete made-up data folder into
# build/sample, where ./run opens it and the tests copy it from, and the same list as a
# PHost game (with its hullfunc.txt) into build/sample-phost. Both are written again
# whenever make_sample (or one of its data headers) changes.
# (The sample's RESOURCE.PLN is installed into the data folder by install.cmake.)
set(KYREL_SAMPLE_DIR ${CMAKE_BINARY_DIR}/sample)
set(KYREL_SAMPLE_FILES "")
foreach(name HULLSPEC.DAT ENGSPEC.DAT TORPSPEC.DAT BEAMSPEC.DAT TRUEHULL.DAT RACE.NM HCONFIG.HST KYREL98.DAT
             RESOURCE.PLN)
  list(APPEND KYREL_SAMPLE_FILES ${KYREL_SAMPLE_DIR}/${name})
endforeach()

add_custom_command(
  OUTPUT ${KYREL_SAMPLE_FILES}
  COMMAND make_sample ${KYREL_SAMPLE_DIR}
  DEPENDS make_sample
  COMMENT "Writing the sample ship list into ${KYREL_SAMPLE_DIR}"
  VERBATIM)

set(KYREL_PHOST_SAMPLE_DIR ${CMAKE_BINARY_DIR}/sample-phost)
set(KYREL_PHOST_SAMPLE_FILES "")
foreach(name HULLSPEC.DAT ENGSPEC.DAT TORPSPEC.DAT BEAMSPEC.DAT TRUEHULL.DAT RACE.NM HCONFIG.HST KYREL98.DAT
             RESOURCE.PLN hullfunc.txt)
  list(APPEND KYREL_PHOST_SAMPLE_FILES ${KYREL_PHOST_SAMPLE_DIR}/${name})
endforeach()
add_custom_command(
  OUTPUT ${KYREL_PHOST_SAMPLE_FILES}
  COMMAND make_sample --phost ${KYREL_PHOST_SAMPLE_DIR}
  DEPENDS make_sample
  COMMENT "Writing the PHost sample ship list into ${KYREL_PHOST_SAMPLE_DIR}"
  VERBATIM)
add_custom_target(kyrel_sample ALL DEPENDS ${KYREL_SAMPLE_FILES} ${KYREL_PHOST_SAMPLE_FILES})

# The tests and benchmarks open the sample: build it before them. They are defined
# after this file is included, hence deferred to the end of the top directory.
function(kyrel_sample_dependants)
  foreach(target shiplist_tests editor_tests commands_tests kyrel_bench)
    if(TARGET ${target})
      add_dependencies(${target} kyrel_sample)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kyrel_sample_dependants)
