#include "reference/seeded_puzzles.h"

#include "reference/grid_clues.h"
#include "reference/split_mix.h"

TGrid SeededGrid(int width, int height, uint64_t seed, int density_percent) {
  TSplitMix random(seed);
  TGrid grid(width, height);
  for (int r = 1; r <= height; ++r) {
    for (int c = 1; c <= width; ++c)
      grid.SetRun(r, c, static_cast<int>(random.Next() % 100) < density_percent);
  }
  return grid;
}

TPuzzle SeededGridPuzzle(int width, int height, uint64_t seed, int density_percent) {
  return CluesOf(SeededGrid(width, height, seed, density_percent));
}

TGrid SeededWindowsGrid(int width, int height, int side, uint64_t seed, int density_percent) {
  TSplitMix random(seed);
  TGrid grid(width, height);
  for (int r = 1; r <= height; ++r) {
    for (int c = 1; c <= width; ++c) grid.SetRun(r, c, true);
  }
  // Each window with its ring takes side + 2 cells, and one run cell parts it from the next.
  for (int top = 2; top + side + 1 < height; top += side + 3) {
    for (int left = 2; left + side + 1 < width; left += side + 3) {
      for (int r = top; r <= top + side + 1; ++r) {
        for (int c = left; c <= left + side + 1; ++c) {
          const bool inside = r > top && r <= top + side && c > left && c <= left + side;
          grid.SetRun(r, c, inside && static_cast<int>(random.Next() % 100) < density_percent);
        }
      }
    }
  }
  return grid;
}

TPuzzle SeededWindowsPuzzle(int width, int height, int side, uint64_t seed, int density_percent) {
  return CluesOf(SeededWindowsGrid(width, height, side, seed, density_percent));
}

TPuzzle SeededMixedPuzzle(int width, int height, uint64_t seed, int density_percent) {
  TPuzzle puzzle = SeededGridPuzzle(width, height, seed, density_percent);
  // The other grid's seed as MixedPuzzle draws it.
  puzzle.columns = SeededGridPuzzle(width, height, seed ^ 0x5EEDu, density_percent).columns;
  return puzzle;
}
