// Line propagation and the stop signal: a raised signal ends a propagation before its next line
// at any size, and a search whose root propagation was cut short reports the stop, never a
// false "no solution".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "grid_support.h"
#include "reference/grid_clues.h"
#include "solver/lines/line_propagation.h"
#include "solver/search/solve.h"

namespace {

// The n x n checkerboard with a run cell in its top left corner, n odd: every line's clue fills
// it, so line solving settles it row by row.
TPuzzle Checkerboard(int n) {
  TGrid grid(n, n);
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) grid.SetRun(r, c, (r + c) % 2 == 0);
  }
  return CluesOf(grid);
}

std::size_t Known(const TLinePropagation& cells) {
  return static_cast<std::size_t>(std::count_if(cells.Cells().begin(), cells.Cells().end(),
                                                [](TCellSet cell) { return cell != kUnknown; }));
}

struct TSizeCase {
  const char* name;
  int n;
};

class StopTest : public testing::TestWithParam<TSizeCase> {};

// Lines of one word (up to 127 cells) and longer ones: the signal is looked at before the
// first line, so nothing is narrowed; unraised, it changes nothing.
TEST_P(StopTest, ARaisedSignalEndsPropagationBeforeItsNextLine) {
  const TPuzzle puzzle = Checkerboard(GetParam().n);
  const std::vector<TCellSet> unknown(static_cast<std::size_t>(GetParam().n * GetParam().n),
                                      kUnknown);
  TStopSignal stop;
  TLinePropagation cells(puzzle);
  cells.StopWith(&stop);
  cells.Load(unknown);
  ASSERT_TRUE(cells.Propagate());
  EXPECT_EQ(Known(cells), unknown.size());

  stop.Request();
  cells.Load(unknown);
  EXPECT_FALSE(cells.Propagate());
  EXPECT_EQ(Known(cells), 0u);
}

// The search's first propagation is cut short: the outcome says so, with nothing listed.
TEST_P(StopTest, ASearchStoppedInItsFirstPropagationReportsTheStop) {
  const TPuzzle puzzle = Checkerboard(GetParam().n);
  TStopSignal stop;
  stop.Request();
  TGridList list;
  const TSearchOutcome listing = SolvePuzzle(puzzle, list, {}, &stop);
  EXPECT_EQ(listing.end, TSearchEnd::kStopped);
  EXPECT_EQ(listing.listed, 0u);
  EXPECT_EQ(CountPuzzle(puzzle, std::nullopt, &stop).end, TSearchEnd::kStopped);
  EXPECT_EQ(CountPuzzle(puzzle, TCount{2}, &stop).end, TSearchEnd::kStopped);
  EXPECT_EQ(CountWithinBudgets(puzzle, &stop).end, TSearchEnd::kStopped);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StopTest,
                         testing::Values(TSizeCase{"OneWordLines_121", 121},
                                         TSizeCase{"LongLines_999", 999}),
                         [](const testing::TestParamInfo<TSizeCase>& size) {
                           return std::string(size.param.name);
                         });

}  // namespace
