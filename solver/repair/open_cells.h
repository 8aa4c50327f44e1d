// How far a design is from unique: the cells that differ between the solutions of its clues
// (the `?` cells of the check), found as the check finds them, with the design itself as the
// first solution.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/repair/design.h"
#include "solver/values/stop_signal.h"

struct TOpenCells {
  std::vector<TCellSet> cells;      // row by row: the design's value, or kUnknown where it differs
  std::size_t open = 0;             // cells that differ: 0 when the clues have one solution
  std::size_t line_logic_open = 0;  // cells line logic leaves open: 0 when it solves the clues
};

/// The cells that differ between the solutions of `puzzle`, whose solution `design` is (as
/// PuzzleOfDesign gives it). Nothing when the stop signal is raised.
std::optional<TOpenCells> FindOpenCells(const TPuzzle& puzzle, const TDesign& design,
                                        const TStopSignal* stop);

/// The cells line logic leaves open in `puzzle`: a cheap measure of how far it is from one
/// solution, as every cell that differs between solutions is among them.
std::size_t LineLogicOpenCells(const TPuzzle& puzzle);
