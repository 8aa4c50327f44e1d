# Runs nonolist-cli on INPUT and checks that it exits 0 with exactly the listing in EXPECTED.
execute_process(COMMAND ${CLI} ${INPUT} OUTPUT_VARIABLE listing ERROR_VARIABLE errors
                RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0 OR NOT listing STREQUAL expected OR NOT errors STREQUAL "")
  message(FATAL_ERROR "exit ${status}\n--- listing\n${listing}\n--- expected\n${expected}\n--- errors\n${errors}")
endif()
