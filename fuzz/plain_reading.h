// A second, deliberately plain reading of clue texts and grids of any size, which the fuzz
// targets hold the tool to. It shares no code with the clue reading or the search: clues are
// read as lists of run lengths straight from the text, grids are read cell by cell, and
// solutions are counted by a memoized walk over the columns' progress that places one cell at a
// time and knows nothing of arrangement codes.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// At 10 x 10, the window's size, a clue is a record of at most five numbers.
inline constexpr int kPlainBoxSide = 10;
inline constexpr int kPlainMostNumbers = 5;

// Solution counts, exact at any size.
using TPlainCount = boost::multiprecision::cpp_int;

// One clue text as a user means it.
struct TPlainClue {
  int64_t number_count = 0;   // digit groups in the text, zeros included
  std::vector<int64_t> runs;  // the numbers other than 0, in order; huge ones stay at 2^31 - 1
  std::optional<std::string> other_digit;  // the first digit that is not decimal ("²"), if any
};

struct TPlainPuzzle {
  int width = 0;
  int height = 0;
  std::vector<TPlainClue> clues;  // rows top to bottom, then columns left to right
};

using TPlainLine = std::vector<bool>;        // cell 1 first; true: a run cell
using TPlainGrid = std::vector<TPlainLine>;  // [row][column]

// Why a puzzle cannot be solved: its first bad clue, and the message for it.
struct TPlainRefusal {
  std::size_t clue = 0;  // index into TPlainPuzzle::clues
  std::string message;   // in English, e.g. "row 3's clue needs more than 15 cells"
};

/// The clue in text: every maximal group of decimal digits ('0'..'9' or any other of Unicode's
/// Nd, the full-width ones U+FF10..U+FF19 among them) is a number, a group of zeros stands for
/// no run.
TPlainClue PlainClue(std::string_view text);

/// A width x height puzzle from its clue texts (height rows, then width columns), each read
/// with PlainClue.
TPlainPuzzle PlainPuzzle(int width, int height, const std::vector<std::string>& texts);

/// The first clue, rows then columns, that holds a digit that is not decimal, at 10 x 10 has
/// more than five numbers, or whose runs with one gap between neighbours take more cells than
/// its line has; nothing when all fit.
std::optional<TPlainRefusal> PlainRefusal(const TPlainPuzzle& puzzle);

/// The lengths of the maximal runs among the cells, in order.
std::vector<int64_t> RunsOf(const TPlainLine& cells);

/// Whether the grid has the puzzle's size and its every row and column shows exactly its
/// clue's runs.
bool GridSatisfies(const TPlainGrid& grid, const TPlainPuzzle& puzzle);

/// The number of grids that satisfy the puzzle (every clue must fit), or nothing when the count
/// would take more than `budget` steps (a cell tried or a partial grid remembered, each one).
std::optional<TPlainCount> PlainCount(const TPlainPuzzle& puzzle, int64_t budget);
