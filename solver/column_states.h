// The columns as small state machines, so the search can tell at once whether the rows placed
// so far can still be completed in a column, and which cells the next row may have there.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/arrangements.h"
#include "solver/puzzle_state.h"

// One column's states. After the first d rows are placed, the column's top d cells form a
// prefix; two prefixes share a state exactly when the same lower cells complete both to a line
// the column's clue accepts. So a state stands for everything the rows below need to know.
class TColumnStates {
 public:
  static constexpr int kDead = -1;  // no completion exists

  /// Builds the states from every line the column's clue accepts (bit r - 1 is row r).
  explicit TColumnStates(const std::vector<TRunMask>& matching_lines);

  /// The state before any row is placed, or kDead when the clue accepts no line at all.
  int Start() const { return start_; }

  /// The state after row places a run cell (or not) below a column in state.
  int Next(int row, int state, bool run_cell) const {
    return transitions_[row][static_cast<std::size_t>(state)][run_cell ? 1 : 0];
  }

  /// The rows from row down whose cell may still be a run cell (bit r - 1 for row r), and
  /// those whose cell may still be a gap, for a column in state before row is placed.
  TRunMask MayRunFrom(int row, int state) const {
    return may_run_[row][static_cast<std::size_t>(state)];
  }
  TRunMask MayGapFrom(int row, int state) const {
    return may_gap_[row][static_cast<std::size_t>(state)];
  }

  /// The cells from row down of every accepted line that a column in state (before row is
  /// placed) can still become; rows above row are left out (zero bits).
  const std::vector<TRunMask>& Completions(int row, int state) const {
    return completions_[row][static_cast<std::size_t>(state)];
  }

  /// How many run cells every completion of a column in state (before row is placed) has.
  int RunCellsLeft(int row, int state) const {
    return run_cells_left_[row][static_cast<std::size_t>(state)];
  }

  /// The largest number of states at any depth.
  int Widest() const { return widest_; }

 private:
  // Records which rows from row down may hold a run cell or a gap after the given transitions.
  void AddReach(int row, const std::array<int8_t, 2>& next);

  // [row][state before the row] -> {state if the row's cell is a gap, if it is a run cell}
  OneBased<std::vector<std::array<int8_t, 2>>, kGridSize> transitions_;
  OneBased<std::vector<TRunMask>, kGridSize> may_run_;  // [row][state before the row]
  OneBased<std::vector<TRunMask>, kGridSize> may_gap_;
  OneBased<std::vector<std::vector<TRunMask>>, kGridSize> completions_;  // [row][state]
  OneBased<std::vector<int>, kGridSize> run_cells_left_;                 // [row][state]
  int start_ = kDead;
  int widest_ = 0;
};
