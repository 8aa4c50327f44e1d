// Solutions of puzzles of any size collected in memory, shapes named for test cases, and grids
// printed as the listing draws them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "reference/grid_clues.h"
#include "reference/plain_walk.h"
#include "solver/lines/line_solver.h"
#include "solver/search/solve.h"

// Keeps every solution it is given; with `take` set, refuses the one after the first `take`.
class TGridList final : public TSolutionSink {
 public:
  explicit TGridList(std::optional<std::size_t> take = std::nullopt) : take_(take) {}
  bool Take(const TGrid& grid) override {
    if (take_ && grids.size() >= *take_) return false;
    grids.push_back(grid);
    return true;
  }

  std::vector<TGrid> grids;

 private:
  std::optional<std::size_t> take_;
};

// What the plain walk listed within its budget, and whether it got to the end.
struct TWalkListing {
  std::vector<TGrid> grids;
  bool finished = true;
};

inline TWalkListing WalkListing(const TPuzzle& puzzle, int64_t step_budget = INT64_MAX) {
  TGridList list;
  const TWalkOutcome outcome = ReferenceSolvePuzzle(puzzle, list, step_budget);
  return {list.grids, outcome.finished};
}

// A grid's cells row by row, as the solver's line values (kMayBeRun, kMayBeGap).
inline std::vector<TCellSet> CellsOf(const TGrid& grid) {
  std::vector<TCellSet> cells;
  for (int row = 1; row <= grid.Height(); ++row) {
    for (int column = 1; column <= grid.Width(); ++column)
      cells.push_back(grid.IsRun(row, column) ? kMayBeRun : kMayBeGap);
  }
  return cells;
}

// The first `count` grids of a listing (all of them when it has fewer).
inline std::vector<TGrid> First(const std::vector<TGrid>& grids, std::size_t count) {
  return {grids.begin(),
          grids.begin() + static_cast<std::ptrdiff_t>(std::min(count, grids.size()))};
}

// A shape as a case name: "W3H7" is 3 cells wide and 7 high.
inline std::string ShapeName(int width, int height) {
  std::string name = "W";
  name += std::to_string(width);
  name += 'H';
  name += std::to_string(height);
  return name;
}

// A shape of grid as a test case.
struct TShapeCase {
  std::string name;
  int width;
  int height;
};

// Every shape up to 5 x 5 (small enough for a brute force over every grid), then single rows
// and columns of the given lengths.
inline std::vector<TShapeCase> SmallShapes(std::initializer_list<int> line_lengths) {
  std::vector<TShapeCase> shapes;
  for (int width = 1; width <= 5; ++width) {
    for (int height = 1; height <= 5; ++height)
      shapes.push_back({ShapeName(width, height), width, height});
  }
  for (int length : line_lengths) {
    shapes.push_back({ShapeName(1, length), 1, length});
    shapes.push_back({ShapeName(length, 1), length, 1});
  }
  return shapes;
}

// A grid that differs shows as the listing would draw it.
inline void PrintTo(const TGrid& grid, std::ostream* out) {
  *out << '\n' << GridText(grid);
}

// A puzzle shows as its size and clues: "3x2 rows [1 1][] columns [1][][1]".
inline void PrintTo(const TPuzzle& puzzle, std::ostream* out) {
  const auto clues = [out](const std::vector<TRuns>& lines) {
    for (const TRuns& runs : lines) {
      *out << '[';
      for (std::size_t i = 0; i < runs.size(); ++i) *out << (i > 0 ? " " : "") << runs[i];
      *out << ']';
    }
  };
  *out << puzzle.width << 'x' << puzzle.height << " rows ";
  clues(puzzle.rows);
  *out << " columns ";
  clues(puzzle.columns);
}

inline TCount Factorial(int n) {
  TCount product = 1;
  for (int i = 2; i <= n; ++i) product *= i;
  return product;
}

// An n x n puzzle whose every clue is "1": its solutions are the n! permutation matrices.
inline TPuzzle Permutations(int n) {
  const std::vector<TRuns> ones(static_cast<std::size_t>(n), TRuns{1});
  return {n, n, ones, ones};
}
