// The complete line solver: given what is known of a line's cells, every cell that all of the
// line's remaining arrangements agree on. Linear in the line's length plus its number of runs
// times its slack (the cells its runs and one gap between neighbours leave over).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/values/puzzle.h"

// What a cell may still be, as a set: both while unknown, one when known, none in a dead end.
using TCellSet = uint8_t;
inline constexpr TCellSet kMayBeRun = 1;
inline constexpr TCellSet kMayBeGap = 2;
inline constexpr TCellSet kUnknown = kMayBeRun | kMayBeGap;

// Where a run may start in the arrangements that agree with a line's known cells.
struct TRunSpan {
  int first_start;
  int last_start;
};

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

  /// For each run in order, its first and last start in the arrangements that agree with
  /// `cells`; false, with `spans` empty, when none agrees. Costs what SolveAnyLength costs.
  bool RunSpans(const TRuns& runs, const std::vector<TCellSet>& cells,
                std::vector<TRunSpan>& spans);

 private:
  // Fills the tables below for the line; false when no arrangement agrees with its cells.
  bool Tables(const TRuns& runs, const std::vector<TCellSet>& cells);

  // The line and the tables as plain arrays, copied into locals by the loops.
  struct TLineTables {
    const int* runs;
    const TCellSet* cells;
    const int* gaps_before;
    const int* band_begin;
    const int* band_end;
    const std::ptrdiff_t* base;  // state (j, i) is kept at base[j] + i
    int n;

    std::size_t At(int j, int i) const { return static_cast<std::size_t>(base[j] + i); }
    // Cell i, in a band whose last position is `last`, may be a gap, leading on to i + 1.
    bool GapStep(int last, int i) const { return i < last && (cells[i] & kMayBeGap) != 0; }
    // Run j + 1 may stand on cells [i, i + its length) and end there: no known gap under it, and
    // the cell after it, if any, may be a gap.
    bool Fits(int j, int i) const {
      const int end = i + runs[j];
      if (end > n || gaps_before[end] != gaps_before[i]) return false;
      return end == n || (cells[end] & kMayBeGap) != 0;
    }
    // Where the next run may start after run j + 1 is placed at i: past its end and the gap
    // after it. From a state within its band, that lands within the next run's band.
    int After(int j, int i) const {
      const int end = i + runs[j];
      return end == n ? n : end + 1;
    }
  };
  TLineTables View(const TRuns& runs, const std::vector<TCellSet>& cells) const;

  std::vector<int> gaps_before_;  // known gaps among the first i cells
  // The states (j, i) kept for each j: i from band_begin_[j] to band_end_[j].
  std::vector<int> band_begin_;
  std::vector<int> band_end_;
  std::vector<std::ptrdiff_t> band_base_;  // where each j's states begin, less band_begin_[j]
  std::vector<uint8_t> forward_;   // (j, i): cells before i hold runs 1..j, run j+1 may start at i
  std::vector<uint8_t> backward_;  // (j, i): cells from i on hold runs j+1..k as well
  std::vector<int> run_cover_;     // difference array: how many placements cover each cell
  std::vector<uint8_t> may_gap_;
  std::vector<TCellSet> trimmed_;  // a long line less its settled ends
  TRuns trimmed_runs_;             // the runs still to place there
};
