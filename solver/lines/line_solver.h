// The complete line solver: given what is known of a line's cells, every cell that all of the
// line's remaining arrangements agree on. Linear in the line's length times its number of runs.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/values/puzzle.h"

// What a cell may still be, as a set: both while unknown, one when known, none in a dead end.
using TCellSet = uint8_t;
inline constexpr TCellSet kMayBeRun = 1;
inline constexpr TCellSet kMayBeGap = 2;
inline constexpr TCellSet kUnknown = kMayBeRun | kMayBeGap;

// Reusable tables, so solving a line allocates nothing once they have grown to the longest line.
class TLineSolver {
 public:
  /// Narrows cells to what the runs allow: afterwards a cell keeps a value only when some
  /// arrangement agreeing with every known cell gives it that value. False when no arrangement
  /// agrees (cells are then left as they were).
  bool Solve(const TRuns& runs, std::vector<TCellSet>& cells);

  /// Solve by tables of one byte a position, for a line of any length; Solve takes it for lines
  /// too long for short_line_solver.h.
  bool SolveAnyLength(const TRuns& runs, std::vector<TCellSet>& cells);

 private:
  std::vector<int> gaps_before_;  // known gaps among the first i cells
  std::vector<uint8_t> forward_;  // [j][i]: cells before i hold runs 1..j, run j+1 may start at i
  std::vector<uint8_t>
      backward_;                // [j][i]: cells from i on hold runs j+1..k, run j+1 may start at i
  std::vector<int> run_cover_;  // difference array: how many placements cover each cell
  std::vector<uint8_t> may_gap_;
  std::vector<TCellSet> trimmed_;  // a long line less its settled ends
  TRuns trimmed_runs_;             // the runs still to place there
};
