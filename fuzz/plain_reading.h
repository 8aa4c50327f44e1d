// A second, deliberately plain reading of clue texts and grids, which the fuzz targets hold the
// tool to. It shares no code with the clue reading or the search: clues are read as lists of
// run lengths straight from the text, grids are read cell by cell, and solutions are counted by
// a memoized walk over the columns' progress that knows nothing of arrangement codes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kPlainSize = 10;   // rows, columns, and cells in each
inline constexpr int kPlainClues = 20;  // rows 1..10, then columns 1..10
inline constexpr int kPlainMostNumbers = 5;

// One clue text as a user means it.
struct TPlainClue {
  int64_t number_count = 0;   // digit groups in the text, zeros included
  std::vector<int64_t> runs;  // the numbers other than 0, in order; huge ones stay at 2^31 - 1
};

using TPlainPuzzle = std::array<TPlainClue, kPlainClues>;
using TPlainGrid = std::array<std::array<bool, kPlainSize>, kPlainSize>;  // [row][column]: run

/// The clue in text: every maximal group of the bytes '0'..'9' is a number, a group of zeros
/// stands for no run.
TPlainClue PlainClue(std::string_view text);

/// Each text read with PlainClue.
TPlainPuzzle PlainPuzzle(const std::array<std::string, kPlainClues>& texts);

/// The message for the first clue, in box order, that has more than five numbers or whose runs
/// with one gap between neighbours take more than ten cells; nothing when all can be solved.
std::optional<std::string> PlainRefusal(const TPlainPuzzle& puzzle);

/// The lengths of the maximal runs among the cells, in order.
std::vector<int64_t> RunsOf(const std::array<bool, kPlainSize>& cells);

/// Whether the grid's every row and column shows exactly its clue's runs.
bool GridSatisfies(const TPlainGrid& grid, const TPlainPuzzle& puzzle);

/// The number of grids that satisfy the puzzle (every clue must fit), or nothing when the count
/// would remember more than state_budget partial grids.
std::optional<int64_t> PlainCount(const TPlainPuzzle& puzzle, int64_t state_budget);
