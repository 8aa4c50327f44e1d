// Reading a picture as the puzzle whose solution it is: the clues are the runs of its rows and
// columns. A picture is drawn as plain text, one line a row, "#" or "X" for a cell of a run and
// "." for any other cell:
//
//   .##.
//   #..#
//
// Spaces at either end of a line and blank lines before and after the picture are ignored.
// PBM images (pbm_format.h) are read through the same TPicture.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/formats/puzzle_text.h"

// A picture's cells, row by row, and the line of the file each row was read from.
struct TPicture {
  int width = 0;
  int height = 0;
  std::vector<bool> cells;  // row by row; true for a cell of a run
  std::vector<int> lines;   // one a row
};

/// The clue texts of the puzzle whose solution is the picture, "2,1" for runs of 2 and 1 and
/// "0" for none; a row's clue on the row's line, a column's on the top row's. The picture is
/// the text's goal.
TPuzzleText PuzzleOfPicture(const TPicture& picture);

/// Whether content is a text picture: it has a line that is not blank, and each line that is
/// not blank holds, spaces aside, nothing but "#", "X" and ".".
bool LooksLikeTextPicture(std::string_view content);

/// The puzzle of the text picture; or the first fault, with its line: rows of different
/// widths, a blank line among the rows, more than kLargestSide rows or cells a row.
std::variant<TPuzzleText, TInputError> ParseTextPicture(std::string_view content);
