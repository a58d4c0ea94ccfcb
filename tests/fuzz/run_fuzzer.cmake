# One short seeded run of a fuzz target: cmake -DFUZZER=... -DWORK=... -DRUNS=... -DMAX_LEN=... -P this.
# The working corpus starts empty each time; the target writes its seeds into it.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env KYREL_FUZZ_SEEDS=${WORK}
                        "${FUZZER}" -runs=${RUNS} -seed=1 -max_len=${MAX_LEN} "${WORK}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); the crashing input is in the working directory")
endif()
