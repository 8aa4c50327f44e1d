# Runs appstreamcli validate (APPSTREAMCLI) on the AppStream metainfo METAINFO, without the network:
# it must pass (no error, no warning); what it says besides is shown.
if(NOT APPSTREAMCLI)
  message(FATAL_ERROR "appstreamcli was not found: install the Debian package appstream "
                      "(scripts/install-deps --for-tests does), then configure again")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${METAINFO} OUTPUT_VARIABLE output
                ERROR_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate --no-net ${METAINFO}: exit ${status}")
endif()
