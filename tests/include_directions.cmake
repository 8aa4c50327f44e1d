# Fails when a source file includes a folder it must not depend on. Dependencies point one way:
# front ends (window, cli, web) -> go_command (the window's GO command) -> puzzle -> solver, and
# the reference walks sit beside the front ends. One front end never includes another. Inside
# solver/ the layers point one way too: repair (suggested fixes) -> analysis -> search -> sat
# (the CDCL engine) and count (the frontier count) -> lines -> values; and inside puzzle/, the
# readers and writer of puzzle files (puzzle/formats) use the clue text and listing words of
# puzzle/, never the other way.
# Run as: cmake -DSOURCE_DIR=... -P include_directions.cmake
cmake_minimum_required(VERSION 3.25)
set(solver_layers solver/values solver/lines solver/sat solver/count solver/search solver/analysis
                  solver/repair)
set(allowed_solver/values solver/values)
set(allowed_solver/lines solver/values solver/lines)
set(allowed_solver/sat solver/values solver/lines solver/sat)
set(allowed_solver/count solver/values solver/lines solver/count)
set(allowed_solver/search solver/values solver/lines solver/sat solver/count solver/search)
set(allowed_solver/analysis solver/values solver/lines solver/sat solver/count solver/search
                            solver/analysis)
set(allowed_solver/repair ${solver_layers})
set(puzzle_layers puzzle puzzle/formats)
set(allowed_puzzle ${solver_layers} puzzle)
set(allowed_puzzle/formats ${solver_layers} ${puzzle_layers})
set(allowed_go_command ${solver_layers} ${puzzle_layers} go_command)
set(allowed_reference ${solver_layers} ${puzzle_layers} go_command reference)
set(allowed_cli ${solver_layers} ${puzzle_layers} cli)
set(allowed_window ${solver_layers} ${puzzle_layers} go_command window)
set(allowed_web ${solver_layers} ${puzzle_layers} web)

set(faults "")
foreach(folder ${solver_layers} ${puzzle_layers} go_command reference cli window web)
  # puzzle/ alone: its folder formats/ is a layer of its own.
  if(folder STREQUAL "puzzle")
    file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  else()
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      # A layer of solver/ or puzzle/ is named with its folder; any other by its first component.
      if(line MATCHES "^#include \"(solver/[a-z_]+|puzzle/formats)/")
        set(target "${CMAKE_MATCH_1}")
      else()
        string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      endif()
      if(NOT target IN_LIST allowed_${folder})
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
        string(APPEND faults "\n  ${where}: ${line} (${folder}/ may include ${allowed_${folder}})")
      endif()
    endforeach()
  endforeach()
endforeach()
# A file straight in solver/ would escape the layers above.
file(GLOB loose "${SOURCE_DIR}/solver/*.h" "${SOURCE_DIR}/solver/*.cpp")
foreach(source IN LISTS loose)
  file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
  string(APPEND faults "\n  ${where}: solver/ holds its files in its layers' folders")
endforeach()
if(faults)
  message(FATAL_ERROR "includes that point the wrong way:${faults}")
endif()
