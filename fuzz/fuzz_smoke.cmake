# Runs the libFuzzer program FUZZER on RUNS inputs from a fixed seed, starting from the seed
# corpus CORPUS and the DICTIONARY, so that every run tries the same inputs. What it adds to the
# corpus goes to WORK, emptied first; the seeds are only read. Fails on a crash, a sanitizer
# report, a leak or a broken check, and names the input that caused it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=${MAX_LEN} -dict=${DICTIONARY} -timeout=0
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus ${CORPUS}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
file(WRITE ${WORK}/fuzz.log "${output}")
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" executed "${output}")
if(NOT status EQUAL 0 OR executed STREQUAL "")
  message(FATAL_ERROR "${FUZZER}: exit ${status} (the whole log is ${WORK}/fuzz.log)\n${output}")
endif()
message(STATUS "${executed}")
