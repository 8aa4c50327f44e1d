// The complete line solver for a line of at most 127 cells, with each set of positions in one
// word of 64 or 128 bits: the same dynamic programming as TLineSolver, a run's worth of
// positions at a time instead of one.
#pragma once

#include <vector>

#include "solver/line_solver.h"
#include "solver/puzzle.h"

inline constexpr int kLongestShortLine = 127;

/// TLineSolver::Solve for cells.size() <= kLongestShortLine.
bool SolveShortLine(const TRuns& runs, std::vector<TCellSet>& cells);
