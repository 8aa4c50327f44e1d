// Line propagation and the stop signal: a raised signal ends a propagation before its next line
// at any size, and a search whose root propagation was cut short reports the stop, never a
// false "no solution". And propagation step by step, with cells set and undone as a search
// sets and undoes them, against propagating each step's cells afresh and against the plain line
// logic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "grid_support.h"
#include "reference/grid_clues.h"
#include "reference/plain_line_logic.h"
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

struct TStepsCase {
  const char* name;
  int width;
  int height;
  int density_percent;
  bool plain;  // small enough for the plain line logic
};

class PropagationStepsTest : public testing::TestWithParam<TStepsCase> {};

// Each step sets an open cell (from the picture, or either way, which may be a dead end) and
// propagates; a dead end, and a third of the other steps, are undone. Every step's outcome is
// the one of a fresh propagation from the same cells, without remembered lines (and the plain
// line logic's, on the small grid), so lines passed over as solved already, the remembered
// results and the masks kept through Undo are held to line solving from scratch. The shapes
// give remembered results in one word (lines up to 32 cells), in two (33 to 127), and none
// (longer lines).
TEST_P(PropagationStepsTest, EachStepAgreesWithPropagatingAfresh) {
  const TStepsCase& shape = GetParam();
  std::mt19937 random(23);  // 32-bit draws
  const auto u = [](int i) { return static_cast<std::size_t>(i); };
  for (int trial = 0; trial < 4; ++trial) {
    TGrid picture(shape.width, shape.height);
    for (int r = 1; r <= shape.height; ++r) {
      for (int c = 1; c <= shape.width; ++c)
        picture.SetRun(r, c, static_cast<int>(random() % 100) < shape.density_percent);
    }
    const TPuzzle puzzle = CluesOf(picture);
    TLinePropagation cells(puzzle);
    cells.Load(std::vector<TCellSet>(u(shape.width * shape.height), kUnknown));
    ASSERT_TRUE(cells.Propagate());
    for (int step = 0; step < 40; ++step) {
      std::vector<std::size_t> open;
      for (std::size_t cell = 0; cell < cells.CellCount(); ++cell) {
        if (cells.Cell(cell) == kUnknown) open.push_back(cell);
      }
      if (open.empty()) break;
      const std::size_t cell = open[random() % open.size()];
      const bool run = random() % 4 == 0 ? random() % 2 == 0 : picture.Cells()[cell] != 0;
      const TCellSet value = run ? kMayBeRun : kMayBeGap;
      const std::vector<TCellSet> before = cells.Cells();
      const std::size_t mark = cells.Mark();
      cells.Set(cell, value);
      const bool solvable = cells.Propagate();

      std::vector<TCellSet> given = before;
      given[cell] = value;
      TLinePropagation afresh(puzzle, false);
      afresh.Load(given);
      ASSERT_EQ(solvable, afresh.Propagate()) << "step " << step;
      if (solvable) {
        ASSERT_EQ(cells.Cells(), afresh.Cells()) << "step " << step;
      }
      if (shape.plain) {
        std::vector<TPlainCell> plain(given.size());
        for (std::size_t i = 0; i < given.size(); ++i)
          plain[i] = given[i] == kMayBeRun   ? TPlainCell::kRun
                     : given[i] == kMayBeGap ? TPlainCell::kGap
                                             : TPlainCell::kOpen;
        const TPlainLogic logic = PlainLineLogic(puzzle, plain);
        ASSERT_EQ(solvable, !logic.dead_end) << "step " << step;
        for (std::size_t i = 0; solvable && i < given.size(); ++i) {
          const TCellSet expected = logic.cells[i] == TPlainCell::kRun   ? kMayBeRun
                                    : logic.cells[i] == TPlainCell::kGap ? kMayBeGap
                                                                         : kUnknown;
          ASSERT_EQ(cells.Cell(i), expected) << "step " << step << ", cell " << i;
        }
      }
      if (!solvable || random() % 3 == 0) {
        cells.Undo(mark);
        ASSERT_EQ(cells.Cells(), before) << "step " << step;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PropagationStepsTest,
                         testing::Values(TStepsCase{"OneWordCache_12x12", 12, 12, 30, true},
                                         TStepsCase{"OneWordCache_25x25", 25, 25, 50, false},
                                         TStepsCase{"TwoWordCache_40x9", 40, 9, 30, false},
                                         TStepsCase{"NoMasks_130x3", 130, 3, 40, false}),
                         [](const testing::TestParamInfo<TStepsCase>& shape) {
                           return std::string(shape.param.name);
                         });

}  // namespace
