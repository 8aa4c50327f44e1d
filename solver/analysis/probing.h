// One level of probing, the step past line logic that a careful solver takes without guessing
// deeper: each open cell is tried as a run and as a gap, with line logic after it; a value that
// brings line logic to a dead end is ruled out, so the cell takes the other value (and line
// logic follows from it). Rounds over every open cell go on until one settles nothing. What it
// settles at the end does not depend on the order of the cells: a value ruled out stays ruled
// out however much more is known.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

struct TProbing {
  std::vector<TCellSet> cells;  // row by row; kUnknown where probing leaves a cell open
  bool dead_end = false;        // both values of a cell are ruled out: no solution
  std::size_t settled = 0;      // cells known at the end
  std::size_t rounds = 0;       // rounds over the open cells, the last one settling nothing
  std::size_t probes = 0;       // values tried: a cell set one way, with line logic after it
};

/// Probing to its fixpoint from `cells` (row by row, line logic's fixpoint or any narrower
/// state). Nothing when the stop signal is raised.
std::optional<TProbing> ProbeToFixpoint(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                                        const TStopSignal* stop = nullptr);
