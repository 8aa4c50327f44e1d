# Fails when the README outgrows a front door (more than 220 lines), or when a relative link in
# README.md, docs/*.md or bench/README.md names a file that does not exist, as a page moved or
# renamed leaves them. Links to other sites and to anchors in the same page are not followed.
# Run as: cmake -DSOURCE_DIR=... -P docs_links.cmake
cmake_minimum_required(VERSION 3.25)
set(kMostReadmeLines 220)

set(faults "")
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX MATCHALL "\n" line_ends "${readme}")
list(LENGTH line_ends readme_lines)
if(readme_lines GREATER kMostReadmeLines)
  string(APPEND faults "README.md has ${readme_lines} lines, more than ${kMostReadmeLines}: "
                       "move the detail into docs/\n")
endif()

file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/docs/*.md")
foreach(page README.md bench/README.md ${pages})
  file(READ "${SOURCE_DIR}/${page}" text)
  get_filename_component(folder "${SOURCE_DIR}/${page}" DIRECTORY)
  # Inline links and images: [text](target) and ![text](target). Square brackets group list
  # items in CMake, so they go before the matching, the link's "](" marked first.
  string(REPLACE "](" "<link>(" text "${text}")
  string(REPLACE "[" "" text "${text}")
  string(REPLACE "]" "" text "${text}")
  string(REGEX MATCHALL "<link>\\([^)\n]+\\)" links "${text}")
  foreach(link ${links})
    string(REGEX REPLACE "^<link>\\(([^ )]*).*\\)$" "\\1" target "${link}")
    if(target MATCHES "^[a-z]+:" OR target MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "#.*$" "" file "${target}")
    if(NOT EXISTS "${folder}/${file}")
      string(APPEND faults "${page}: the link ${target} names no file\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
