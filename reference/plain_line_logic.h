// Line logic and one level of probing done the plainest way, which the analysis is held to:
// every arrangement of a line's clue listed, those that disagree with a known cell dropped, and
// a cell settled when all that are left agree on it; every line again and again until a whole
// sweep settles nothing. Slow on purpose (a line's arrangements are all listed each time), for
// small puzzles.
#pragma once

#include <vector>

#include "solver/values/puzzle.h"

// A cell as the plain logic knows it.
enum class TPlainCell { kOpen, kRun, kGap };

struct TPlainLogic {
  std::vector<TPlainCell> cells;  // row by row
  bool dead_end = false;          // some line has no arrangement left
};

/// Line logic to its fixpoint from `cells`.
TPlainLogic PlainLineLogic(const TPuzzle& puzzle, std::vector<TPlainCell> cells);

/// Line logic from a grid where nothing is known.
TPlainLogic PlainLineLogic(const TPuzzle& puzzle);

/// One level of probing to its fixpoint from `cells`: each open cell tried both ways with line
/// logic after it; a value that ends in a dead end gives the cell the other one.
TPlainLogic PlainProbing(const TPuzzle& puzzle, std::vector<TPlainCell> cells);
