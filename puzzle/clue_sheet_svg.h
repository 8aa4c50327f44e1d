// A printable clue sheet: the puzzle's clues beside an empty grid, with its title above, as one
// SVG document that a browser shows and prints at its size (a cell is 6 mm). Every fifth grid
// line is drawn heavier, as printed puzzles do, so that a solver can count cells.
#pragma once

#include <string>
#include <string_view>

#include "solver/values/puzzle.h"

/// The clue sheet of the puzzle as an SVG document (with its XML declaration, ending in a
/// newline); no title line when `title` is empty.
std::string ClueSheetSvg(const TPuzzle& puzzle, std::string_view title);
