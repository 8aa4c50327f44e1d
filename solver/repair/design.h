// A design: the picture an author draws, and the puzzle whose clues it gives. Every design is a
// solution of its own clues; the question a repair asks is whether it is the only one.
#pragma once

#include <cstddef>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"

struct TDesign {
  int width = 0;
  int height = 0;
  std::vector<TCellSet> cells;  // row by row, kMayBeRun or kMayBeGap

  bool operator==(const TDesign&) const = default;
};

/// The puzzle whose clues are the runs of the design's rows and columns.
TPuzzle PuzzleOfDesign(const TDesign& design);

/// The design with `cell` (row by row) turned from a run to a gap or back.
void FlipCell(TDesign& design, std::size_t cell);

/// After FlipCell(design, cell): the clues of the cell's row and column made the design's again.
void UpdateClues(TPuzzle& puzzle, const TDesign& design, std::size_t cell);
