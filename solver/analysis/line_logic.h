// Line logic: what can be learned from the lines alone, without guessing. Each line is solved
// completely (a cell is settled when every arrangement of the line's clue that agrees with what
// is known gives it the same value), and a line is solved again once a crossing line has
// settled one of its cells, until no line settles anything more. The cells known at the end are
// the same in whatever order lines are taken (solving a line only narrows, and narrows more
// from a narrower start); the order here, every row top to bottom, then every column left to
// right, then each line in the order it was last changed, is the one the steps show.
#pragma once

#include <cstddef>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"

// One line solved, and what it settled.
struct TLineStep {
  bool column = false;    // false: a row
  int line = 0;           // the row or column, from 1
  std::vector<int> runs;  // the line's cells (from 1, along the line) settled as runs
  std::vector<int> gaps;  // and as gaps
  bool dead_end = false;  // no arrangement of the clue fits what is known: no solution

  bool operator==(const TLineStep&) const = default;
};

struct TLineLogic {
  std::vector<TCellSet> cells;  // row by row; kUnknown where line logic leaves a cell open
  bool dead_end = false;        // a line has no arrangement left: the puzzle has no solution
  std::size_t settled = 0;      // cells known at the end
  // Rounds of line solving: the first solves every line once, each later one the lines that a
  // crossing line changed in the round before; the last one settles nothing or ends the logic.
  std::size_t rounds = 0;
  std::vector<TLineStep> steps;  // every line solving that settled something, when asked for
};

/// Line logic to its fixpoint from `cells` (row by row), keeping the steps when asked.
TLineLogic SolveByLineLogic(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                            bool keep_steps);

/// Line logic from a grid where nothing is known.
TLineLogic SolveByLineLogic(const TPuzzle& puzzle, bool keep_steps);

/// Whether each line solved on its own, from an empty grid with no help from a crossing line,
/// settles every cell it holds: a design so easy that no line needs another.
bool SolvedLineByLine(const TPuzzle& puzzle);

/// The number of cells that are known (run or gap).
std::size_t KnownCells(const std::vector<TCellSet>& cells);
