# libFuzzer targets for every reader of outside bytes (tests/fuzz/*.cpp), built only
# with KYREL_FUZZ=ON and clang (preset "fuzz"). Each target also runs as a short seeded
# test labelled "fuzz" (ctest -L fuzz): a fresh working corpus, the target's own seeds
# written into it, a fixed number of runs from a fixed seed.
if(NOT KYREL_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KYREL_FUZZ needs clang (cmake --preset fuzz)")
endif()

# Optimised a little whatever the build type: the pictures target draws every picture it
# loads, and at -O0 the pixel loops would take most of each run.
set(KYREL_FUZZ_SANITIZERS -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# The readers and everything they call are instrumented for coverage and checked by the
# sanitizers; the fuzz targets link the fuzzer's own main.
set(KYREL_FUZZ_COVERAGE -fsanitize=fuzzer-no-link
    -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt)
foreach(library platform_core i18n shiplist web_page commands)
  target_compile_options(${library} PRIVATE ${KYREL_FUZZ_COVERAGE} ${KYREL_FUZZ_SANITIZERS})
endforeach()

# Inputs of each short run of the test suite: about ten seconds each. The list files
# target saves and reads the whole list back for every input, so it gets fewer.
set(KYREL_FUZZ_RUNS 2000 CACHE STRING "Inputs of each short fuzz run of the test suite")
set(KYREL_FUZZ_RUNS_fuzz_list_files 400)
# The web page encodes every hull's picture as PNG for each input: fewer again.
set(KYREL_FUZZ_RUNS_fuzz_web_page 300)
# Longest input of a short run. The five list files fit in 9000 bytes; the pictures
# target needs two whole 5537-byte records and its two leading bytes, or its seeds of
# picture 2 would be cut short and never load.
set(KYREL_FUZZ_MAX_LEN 9000)
set(KYREL_FUZZ_MAX_LEN_fuzz_resource_pln 11076)
# The web page: the list files and RACE.NM (8850 bytes), then one picture record.
set(KYREL_FUZZ_MAX_LEN_fuzz_web_page 14387)
# A whole dump is some 60 kB of text.
set(KYREL_FUZZ_MAX_LEN_fuzz_dump 70000)
file(GLOB KYREL_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
set(KYREL_FUZZ_TARGETS "")
foreach(source ${KYREL_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${KYREL_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${KYREL_FUZZ_SANITIZERS})
  target_link_libraries(${name} PRIVATE shiplist web_page commands)
  kyrel_warnings(${name})
  list(APPEND KYREL_FUZZ_TARGETS ${name})

  set(runs ${KYREL_FUZZ_RUNS})
  if(DEFINED KYREL_FUZZ_RUNS_${name})
    set(runs ${KYREL_FUZZ_RUNS_${name}})
  endif()
  set(max_len ${KYREL_FUZZ_MAX_LEN})
  if(DEFINED KYREL_FUZZ_MAX_LEN_${name})
    set(max_len ${KYREL_FUZZ_MAX_LEN_${name}})
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}> -DWORK=${CMAKE_BINARY_DIR}/fuzz-corpus/${name}
                   -DRUNS=${runs} -DMAX_LEN=${max_len} -P ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzzer.cmake)
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()

# The fuzz build builds the fuzz targets and what they link, nothing else: the program,
# the tools and the test executables of the other builds stay out of "all". Deferred to
# the end of the top directory, where every target exists.
function(kyrel_fuzz_only)
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT target IN_LIST KYREL_FUZZ_TARGETS AND NOT type STREQUAL "INTERFACE_LIBRARY")
      set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kyrel_fuzz_only)
