// Removing arrangements that cannot take part in any solution, before the search starts.
#pragma once

#include <vector>

#include "solver/arrangements.h"
#include "solver/puzzle_state.h"

// The arrangements still possible for each line, as run masks: for rows bit c - 1 is column c,
// for columns bit r - 1 is row r.
struct TLineOptions {
  OneBased<std::vector<TRunMask>, kGridSize> Rows;
  OneBased<std::vector<TRunMask>, kGridSize> Columns;
};

/// Drops every row arrangement that puts a cell where no remaining column arrangement allows it,
/// and the same for columns against rows, until nothing changes. Keeps the order of what stays.
/// No solution is lost: a solution's rows and columns always allow each other.
void NarrowToEachOther(TLineOptions& options);
