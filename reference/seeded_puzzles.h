// Seeded random puzzles of any size, for the differential tests and the benchmarks: the same
// seed gives the same puzzle on every machine.
#pragma once

#include <cstdint>

#include "solver/values/grid.h"
#include "solver/values/puzzle.h"

/// A grid whose cells are each a run cell with the given chance (percent), drawn row by row,
/// cell 1 first. At 10 x 10 it is the grid behind RandomGridPuzzle(seed, density_percent).
TGrid SeededGrid(int width, int height, uint64_t seed, int density_percent);

/// The clues of SeededGrid: always solvable, with one solution or many.
TPuzzle SeededGridPuzzle(int width, int height, uint64_t seed, int density_percent);

/// A grid of run cells with windows cut into it, one cell from its edges and three cells apart:
/// each a ring of gap cells around `side` x `side` seeded cells (percent the chance of a run
/// cell, drawn window by window, row by row). Line logic settles the run cells around them, and
/// the windows' solutions are often each the window's own, apart from the others'.
TGrid SeededWindowsGrid(int width, int height, int side, uint64_t seed, int density_percent);

/// The clues of SeededWindowsGrid.
TPuzzle SeededWindowsPuzzle(int width, int height, int side, uint64_t seed, int density_percent);

/// Rows from one seeded grid and columns from another: usually unsolvable, sometimes not. At
/// 10 x 10 it is MixedPuzzle(seed, density_percent).
TPuzzle SeededMixedPuzzle(int width, int height, uint64_t seed, int density_percent);
