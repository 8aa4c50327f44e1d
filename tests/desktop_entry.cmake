# Runs desktop-file-validate (VALIDATE) on the desktop entry ENTRY: it must pass with nothing to
# say, not even a hint.
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate was not found: install the Debian package "
                      "desktop-file-utils (scripts/install-deps --for-tests does), then configure again")
endif()
execute_process(COMMAND ${VALIDATE} ${ENTRY} OUTPUT_VARIABLE output ERROR_VARIABLE output
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY}: exit ${status}\n${output}")
endif()
