// Reading a puzzle in the .non format that public nonogram collections use:
//
//   title "A cross"      <- any line that begins with another word is a property, ignored
//   width 10
//   height 10
//   rows                 <- followed by exactly `height` clue lines, top row first
//   1,2
//   ...
//   columns              <- followed by exactly `width` clue lines, left column first
//   ...
//
// A clue line holds numbers separated by commas or spaces; "0" or a blank line is an empty line
// of the grid. Blank lines between the other lines are ignored. `rows N` and `columns N` may
// stand for `height N` and `width N`. A `goal` line gives the intended picture (goal_line.h).
// Keywords are read in any case (`Width`, `ROWS`), as public files write them. Any width and height
// from 1 to kLargestSide is read; colours are not.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "puzzle/formats/puzzle_text.h"

/// Whether content is in this format: some line, spaces aside, is `rows` or `columns` alone, or
/// `width`, `height`, `rows` or `columns` followed by a number, in any case.
bool LooksLikeNonFormat(std::string_view content);

/// The text of the first title line, without its quotes; empty when there is none.
std::string NonTitle(std::string_view content);

/// Each clue line's text, as a user would type it into the clue's box, with its line number; or
/// the first fault, with its line (0 for a missing line or section).
std::variant<TPuzzleText, TInputError> ParseNonFormat(std::string_view content);
