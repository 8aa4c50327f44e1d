#include "solver/repair/design.h"

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// The runs of `count` cells from `start`, `step` apart.
TRuns RunsOf(const std::vector<TCellSet>& cells, std::size_t start, std::size_t step, int count) {
  TRuns runs;
  int run = 0;
  for (int i = 0; i <= count; ++i) {
    if (i < count && cells[start + U(i) * step] == kMayBeRun) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

}  // namespace

TPuzzle PuzzleOfDesign(const TDesign& design) {
  TPuzzle puzzle{design.width, design.height, {}, {}};
  for (int row = 0; row < design.height; ++row)
    puzzle.rows.push_back(RunsOf(design.cells, U(row * design.width), 1, design.width));
  for (int column = 0; column < design.width; ++column)
    puzzle.columns.push_back(RunsOf(design.cells, U(column), U(design.width), design.height));
  return puzzle;
}

void FlipCell(TDesign& design, std::size_t cell) {
  design.cells[cell] = static_cast<TCellSet>(kUnknown ^ design.cells[cell]);
}

void UpdateClues(TPuzzle& puzzle, const TDesign& design, std::size_t cell) {
  const std::size_t width = U(design.width);
  const std::size_t row = cell / width;
  const std::size_t column = cell % width;
  puzzle.rows[row] = RunsOf(design.cells, row * width, 1, design.width);
  puzzle.columns[column] = RunsOf(design.cells, column, width, design.height);
}
