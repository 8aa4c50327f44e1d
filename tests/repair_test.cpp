// Suggested fixes held to the plain references: each suggestion's changes are applied to the
// design afresh, and the clues of the changed grid recounted by brute force (small designs) or
// the plain walk (larger ones): exactly one solution, the changed design itself; and one said to
// be solved by line logic alone is solved by the plain line logic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "grid_support.h"
#include "reference/brute_force.h"
#include "reference/grid_clues.h"
#include "reference/plain_line_logic.h"
#include "reference/plain_walk.h"
#include "reference/seeded_puzzles.h"
#include "solver/repair/greedy_fix.h"
#include "solver/repair/suggest_fixes.h"

namespace {

TDesign DesignOf(const TGrid& grid) {
  TDesign design{grid.Width(), grid.Height(), {}};
  for (int r = 1; r <= grid.Height(); ++r) {
    for (int c = 1; c <= grid.Width(); ++c)
      design.cells.push_back(grid.IsRun(r, c) ? kMayBeRun : kMayBeGap);
  }
  return design;
}

// The grid with the cells (row by row, from 0) turned the other way.
TGrid Changed(TGrid grid, const std::vector<std::size_t>& cells) {
  for (std::size_t cell : cells) {
    const int row = static_cast<int>(cell) / grid.Width() + 1;
    const int column = static_cast<int>(cell) % grid.Width() + 1;
    grid.SetRun(row, column, !grid.IsRun(row, column));
  }
  return grid;
}

bool SolvedByPlainLineLogic(const TPuzzle& puzzle) {
  const TPlainLogic logic = PlainLineLogic(puzzle);
  return !logic.dead_end && std::none_of(logic.cells.begin(), logic.cells.end(),
                                         [](TPlainCell c) { return c == TPlainCell::kOpen; });
}

struct TDesignCase {
  std::string name;
  int width;
  int height;
  uint64_t seed;
  int density;
};

std::string CaseName(const testing::TestParamInfo<TDesignCase>& info) {
  return info.param.name;
}

// The solutions of the changed grid's clues, by the reference named.
using TRecount = std::vector<TGrid> (*)(const TPuzzle&);

std::vector<TGrid> ByBruteForce(const TPuzzle& puzzle) {
  return BruteForceSolutions(puzzle);
}

std::vector<TGrid> ByPlainWalk(const TPuzzle& puzzle) {
  TGridList two(2);
  ReferenceSolvePuzzle(puzzle, two);
  return two.grids;
}

// The first seeded grid from the case's seed on whose clues the reference finds more than one
// solution.
TGrid LooseGrid(const TDesignCase& param, TRecount recount) {
  for (uint64_t seed = param.seed;; ++seed) {
    TGrid grid = SeededGrid(param.width, param.height, seed, param.density);
    if (recount(CluesOf(grid)).size() > 1) return grid;
  }
}

void ExpectVerified(const TDesignCase& param, TRecount recount) {
  const TGrid grid = LooseGrid(param, recount);
  const std::optional<TRepair> repair = SuggestFixes(DesignOf(grid));
  ASSERT_TRUE(repair);
  ASSERT_GT(repair->open_before, 0u);
  ASSERT_FALSE(repair->suggestions.empty());
  std::size_t fewest = 0;
  for (const TSuggestion& suggestion : repair->suggestions) {
    const TGrid changed = Changed(grid, suggestion.changes);
    EXPECT_EQ(DesignOf(changed), suggestion.design);
    const TPuzzle clues = CluesOf(changed);
    EXPECT_EQ(clues, suggestion.puzzle);
    const std::vector<TGrid> solutions = recount(clues);
    ASSERT_EQ(solutions.size(), 1u) << "changes: " << testing::PrintToString(suggestion.changes);
    EXPECT_EQ(solutions.front(), changed);
    EXPECT_TRUE(suggestion.Unique());
    EXPECT_EQ(suggestion.LineLogic(), SolvedByPlainLineLogic(clues));
    // Fewest changes first; only the line logic one may come after with more.
    if (fewest == 0) fewest = suggestion.changes.size();
    if (suggestion.changes.size() != fewest) {
      EXPECT_TRUE(suggestion.LineLogic());
    }
  }
}

class SmallRepairTest : public testing::TestWithParam<TDesignCase> {};

TEST_P(SmallRepairTest, EverySuggestionHasOneSolutionByBruteForce) {
  ExpectVerified(GetParam(), ByBruteForce);
}

INSTANTIATE_TEST_SUITE_P(Designs, SmallRepairTest,
                         testing::Values(TDesignCase{"Loose4x4", 4, 4, 3, 50},
                                         TDesignCase{"Loose4x5", 4, 5, 7, 50},
                                         TDesignCase{"Loose5x4", 5, 4, 11, 50},
                                         TDesignCase{"Sparse5x4", 5, 4, 2, 30},
                                         TDesignCase{"Dense4x4", 4, 4, 5, 70}),
                         CaseName);

class LargerRepairTest : public testing::TestWithParam<TDesignCase> {};

TEST_P(LargerRepairTest, EverySuggestionHasOneSolutionByThePlainWalk) {
  ExpectVerified(GetParam(), ByPlainWalk);
}

INSTANTIATE_TEST_SUITE_P(Designs, LargerRepairTest,
                         testing::Values(TDesignCase{"Loose12x12", 12, 12, 1, 50},
                                         TDesignCase{"Loose10x14", 10, 14, 4, 45},
                                         TDesignCase{"Sparse12x12", 12, 12, 9, 35},
                                         TDesignCase{"Loose14x12", 14, 12, 1, 50}),
                         CaseName);

TEST(RepairTest, AUniqueDesignNeedsNoChange) {
  // A cross: line logic solves it.
  const TDesign cross{3,
                      3,
                      {kMayBeGap, kMayBeRun, kMayBeGap, kMayBeRun, kMayBeRun, kMayBeRun, kMayBeGap,
                       kMayBeRun, kMayBeGap}};
  const std::optional<TRepair> repair = SuggestFixes(cross);
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->open_before, 0u);
  EXPECT_TRUE(repair->line_logic_before);
  EXPECT_TRUE(repair->suggestions.empty());
}

TEST(RepairTest, TheGreedyRepairLeavesOneSolution) {
  const TGrid grid = SeededGrid(12, 12, 1, 50);
  const std::optional<TGreedyFix> fix = GreedyFix(DesignOf(grid), 8);
  ASSERT_TRUE(fix);
  ASSERT_TRUE(fix->unique);
  EXPECT_EQ(ByPlainWalk(CluesOf(Changed(grid, fix->changes))).size(), 1u);
}

TEST(RepairTest, AnEmptyBudgetSuggestsNothingAndSaysSo) {
  TRepairBudget budget;
  budget.time = std::chrono::milliseconds(0);
  const std::optional<TRepair> repair = SuggestFixes(DesignOf(SeededGrid(12, 12, 1, 50)), budget);
  ASSERT_TRUE(repair);
  EXPECT_GT(repair->open_before, 0u);
  EXPECT_TRUE(repair->suggestions.empty());
  EXPECT_FALSE(repair->line_logic_found);
  EXPECT_TRUE(repair->out_of_time);
}

TEST(RepairTest, TimeUpBeforeTheDesignIsMeasuredSaysSo) {
  TStopSignal time_up;
  time_up.Request();
  TRepairBudget budget;
  budget.time_up = &time_up;
  const std::optional<TRepair> repair = SuggestFixes(DesignOf(SeededGrid(12, 12, 1, 50)), budget);
  ASSERT_TRUE(repair);
  EXPECT_FALSE(repair->measured);
  EXPECT_TRUE(repair->out_of_time);
  EXPECT_TRUE(repair->suggestions.empty());
}

TEST(RepairTest, AStopSignalEndsTheSearch) {
  TStopSignal stop;
  stop.Request();
  EXPECT_FALSE(SuggestFixes(DesignOf(SeededGrid(12, 12, 1, 50)), {}, &stop));
}

}  // namespace
