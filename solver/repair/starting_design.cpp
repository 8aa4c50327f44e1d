#include "solver/repair/starting_design.h"

#include <algorithm>

#include "solver/search/solve.h"

namespace {

// Keeps the first solution it is given.
class TFirstSolution final : public TSolutionSink {
 public:
  bool Take(const TGrid& grid) override {
    for (int row = 1; row <= grid.Height(); ++row) {
      for (int column = 1; column <= grid.Width(); ++column)
        cells.push_back(grid.IsRun(row, column) ? kMayBeRun : kMayBeGap);
    }
    return true;
  }

  std::vector<TCellSet> cells;
};

}  // namespace

TStartingDesign StartingDesign(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                               const TStopSignal* time_up, const TStopSignal* stop) {
  TStartingDesign start;
  start.design = TDesign{puzzle.width, puzzle.height, {}};
  if (goal) {
    start.from_goal = true;
    for (const bool run : *goal) start.design.cells.push_back(run ? kMayBeRun : kMayBeGap);
    return start;
  }
  TFirstSolution first;
  const TSearchOutcome outcome = SolvePuzzle(puzzle, first, TSearchLimits{1, 1}, time_up);
  if (stop != nullptr && stop->Requested()) {
    start.end = TStartingDesignEnd::kStopped;
  } else if (outcome.end == TSearchEnd::kStopped) {
    start.end = TStartingDesignEnd::kOutOfTime;
  } else if (first.cells.empty()) {
    start.end = TStartingDesignEnd::kNoSolution;
  } else {
    start.design.cells = std::move(first.cells);
  }
  return start;
}

std::chrono::milliseconds BudgetLeft(std::chrono::milliseconds budget,
                                     std::chrono::steady_clock::time_point start) {
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  return std::max(std::chrono::milliseconds(0), budget - spent);
}
