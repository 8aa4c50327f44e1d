// Counting without listing, row by row: after each row, what the rows above leave for the grid
// is only how far each column has got through its clue, so the ways to reach each such frontier
// are added up in one table, and the next row's table is built from it. A puzzle with
// astronomically many solutions is counted exactly whenever its frontiers stay few.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/count.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

struct TFrontierBudget {
  std::size_t bytes = std::size_t{256} << 20;  // for the frontiers: buckets, sums and memo
  long long steps = 2'000'000'000;             // cells tried and frontiers reached: seconds
};

/// The number of solutions, given what is known of every cell (row by row; from line solving,
/// so every count it finds is exact), or nothing when the budget or 128-bit sums run out or the
/// stop is raised first. Then *shortfall (when given) guesses how many times the budget's bytes
/// the frontiers would need: 0 when there is nothing to go on (a guess, never a promise).
std::optional<TCount> FrontierCount(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                                    const TFrontierBudget& budget, const TStopSignal* stop,
                                    double* shortfall = nullptr);
