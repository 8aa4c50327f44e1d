// A second solution for free: most puzzles with several solutions have two that differ only at
// the four corners of a rectangle (a switch: two run cells and two gap cells, diagonally
// opposite, change places while every row and column keeps its clue). Checking a solution found
// for one costs a pass over its lines, where a search for another solution can take seconds.
#pragma once

#include <optional>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"

/// A solution of `puzzle` one switch away from `solution` (every cell known), changing only cells
/// that `question` leaves unknown; none when no switch fits or the lines are too many to look.
std::optional<std::vector<TCellSet>> SwitchedSolution(const TPuzzle& puzzle,
                                                      const std::vector<TCellSet>& solution,
                                                      const std::vector<TCellSet>& question);
