// Puzzles of any size for the window: from a file the user opens, read as the command line reads
// its FILEs, or from the boxes of a form of another size than 10 x 10.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/formats/puzzle_text.h"
#include "solver/values/puzzle.h"

// A file that could be read: the clue texts that fill the boxes, and the puzzle to solve or the
// message of its first refused clue.
struct TOpenedPuzzle {
  TPuzzleText text;
  std::variant<TPuzzle, std::string> puzzle;
  std::optional<std::vector<bool>> goal;  // the picture the file intends, row by row, if any
};

/// The puzzle file at path, read as nonolist-cli reads it (ReadPuzzleFile); or, when it cannot be
/// read or holds no puzzle, the message that nonolist-cli gives for it, without the program's
/// name: "PATH:LINE: why" (":LINE" left out when the fault is the file as a whole). A refused
/// clue comes back in TOpenedPuzzle::puzzle, worded the same way.
std::variant<TOpenedPuzzle, std::string> OpenPuzzleFile(const std::string& path);

/// The puzzle that the boxes of a form of `columns` x `rows` give (texts: the rows' boxes top to
/// bottom, then the columns' left to right), or the message of the first clue it refuses.
std::variant<TPuzzle, std::string> ReadBoxes(int columns, int rows,
                                             const std::vector<std::string>& texts);
