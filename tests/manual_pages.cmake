# Renders each manual page of PAGES ('|'-separated paths, gzipped) with man, as on a terminal of 80
# columns: man and groff must have nothing to say, and the page must begin with its title,
# NAME(6). Nor may a page hold an untagged indented paragraph (.IP, .HP): none is written by hand,
# and help2man makes one of help text whose layout it did not follow, such as a list item without
# two spaces after its label or an option's text that begins with a dash, which then lose their
# label or split across paragraphs.
string(REPLACE "|" ";" pages "${PAGES}")
foreach(page IN LISTS pages)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                          man --warnings --local-file ${page}
                  OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings RESULT_VARIABLE status)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "\\.6\\.gz$" "" name ${name})
  string(TOUPPER ${name} title)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT rendered MATCHES "^${title}\\(6\\) ")
    message(FATAL_ERROR "man --warnings -l ${page}: exit ${status}\n${warnings}${rendered}")
  endif()
  execute_process(COMMAND gzip -dc ${page} OUTPUT_VARIABLE source RESULT_VARIABLE status)
  string(REGEX MATCH "\n\\.(IP|HP)[ \n][^\n]*\n[^\n]*" untagged "${source}")
  if(NOT status EQUAL 0 OR NOT untagged STREQUAL "")
    message(FATAL_ERROR "${page}: exit ${status}, an untagged indented paragraph:${untagged}")
  endif()
endforeach()
