// Writing a puzzle in the .non format (see non_format.h), so that a puzzle read from any format
// becomes a file that public collections and other solvers read:
//
//   width 3
//   height 2
//   rows
//   1,1
//   3
//   columns
//   2
//   1
//   2
#pragma once

#include <string>
#include <vector>

#include "solver/values/puzzle.h"

/// The lines of the puzzle's .non file, without their ends: the notes (property lines such as
/// `title "..."`, as PuzzleNotes gives them), the width and height, then each row's and each
/// column's runs separated by commas ("0" for a line without runs).
std::vector<std::string> NonLines(const TPuzzle& puzzle,
                                  const std::vector<std::string>& notes = {});
