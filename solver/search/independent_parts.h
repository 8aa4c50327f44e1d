// Where the open cells of a node fall apart into parts that no line ties together: within a line
// the clue numbers whose possible runs can touch form one group, and every open cell a group may
// cover belongs to one part; a line's groups that cannot touch leave their cells in separate
// parts. The solutions are then every choice of one solution for each part, so their number is
// the product of each part's number of solutions.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

/// The open cells of `cells` (row by row, line solved to a fixpoint) by part, each part's cells
/// in increasing order and parts in the order of their first cells. Empty when no cell is
/// open. Nothing when the stop signal is raised (a long line takes about a millisecond).
std::optional<std::vector<std::vector<std::size_t>>> IndependentParts(
    const TPuzzle& puzzle, const std::vector<TCellSet>& cells, const TStopSignal* stop = nullptr);
