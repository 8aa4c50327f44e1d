# Installs the build in BUILD_DIR into the fresh prefix STAGE and checks that the files installed
# are exactly EXPECTED ('|'-separated, relative to the prefix), that the installed command line
# CLI (relative to the prefix) runs and reports VERSION, and that it counts the solutions of every
# example puzzle installed in EXAMPLES (relative to the prefix).
file(REMOVE_RECURSE ${STAGE})
# An install rewrites the build's install_manifest.txt; the user's own install, if any, keeps its
# list of files.
set(manifest ${BUILD_DIR}/install_manifest.txt)
if(EXISTS ${manifest})
  file(READ ${manifest} users_manifest)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(DEFINED users_manifest)
  file(WRITE ${manifest} "${users_manifest}")
else()
  file(REMOVE ${manifest})
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install: exit ${status}\n${output}")
endif()

string(REPLACE "|" ";" expected "${EXPECTED}")
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  list(JOIN expected "\n  " expected_lines)
  list(JOIN installed "\n  " installed_lines)
  message(FATAL_ERROR "installed under ${STAGE}:\n  ${installed_lines}\nexpected:\n  ${expected_lines}")
endif()

execute_process(COMMAND ${STAGE}/${CLI} --version OUTPUT_VARIABLE version_output
                ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version_output STREQUAL "nonolist-cli ${VERSION}\n")
  message(FATAL_ERROR "${STAGE}/${CLI} --version: exit ${status}\n${version_output}${errors}")
endif()

file(GLOB puzzles ${STAGE}/${EXAMPLES}/*)
list(FILTER puzzles EXCLUDE REGEX "/SOURCES\\.md$")
list(LENGTH puzzles puzzle_count)
execute_process(COMMAND ${STAGE}/${CLI} --count --jobs 1 ${puzzles} OUTPUT_VARIABLE counts
                ERROR_VARIABLE errors RESULT_VARIABLE status)
string(REGEX MATCHALL "[^\n]+: [0-9]+\n" counted "${counts}")
list(LENGTH counted counted_count)
if(NOT status EQUAL 0 OR puzzle_count LESS 1 OR NOT counted_count EQUAL puzzle_count)
  message(FATAL_ERROR "${CLI} --count on ${puzzle_count} examples: exit ${status}\n${counts}${errors}")
endif()
