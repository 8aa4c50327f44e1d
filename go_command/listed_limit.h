// How much of a listing the window shows in full; past it the solutions are only counted.
#pragma once

#include <algorithm>
#include <cstdint>

// A box holding millions of solutions would take minutes to fill and gigabytes of memory.
inline constexpr int64_t kWindowListedLimit = 10000;

// Larger grids are held to as many cells in all as 10,000 grids of 25 x 25 (some 40 MB of text
// in the listing box), so that a 999 x 999 puzzle with many solutions still shows a few.
inline constexpr int64_t kWindowListedCells = kWindowListedLimit * 25 * 25;

/// The most solutions the window lists in full for a puzzle of columns x rows: at least one.
inline int64_t WindowListedLimit(int columns, int rows) {
  const int64_t cells = std::max<int64_t>(int64_t{columns} * rows, 1);
  return std::clamp<int64_t>(kWindowListedCells / cells, 1, kWindowListedLimit);
}
