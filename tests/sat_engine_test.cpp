// The CDCL engine's first solution in the listing's order, held to the plain walk: below nodes
// that fix a prefix of a listed solution (and below nodes that hold none), the first solution
// it gives is the walk's first that agrees with the node; with a budget too small to settle
// every cell, what it gives is still a solution that agrees with the node, and with that first
// solution at every cell before the point it reports. On an engine of its own that fixes what it
// settles, the first solution is the walk's too, also when it is given budgets that run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "grid_support.h"
#include "reference/seeded_puzzles.h"
#include "solver/lines/line_propagation.h"
#include "solver/sat/sat_engine.h"
#include "test_support.h"

namespace {

bool Agrees(const std::vector<TCellSet>& solution, const std::vector<TCellSet>& node) {
  for (std::size_t cell = 0; cell < node.size(); ++cell) {
    if ((solution[cell] & node[cell]) == 0) return false;
  }
  return true;
}

// Nodes: prefixes of the last listed solution, longest first (so that a shared engine's saved
// phases lean towards that solution), the same prefixes with their last cell turned the other
// way (often a node without solutions), and last the root.
std::vector<std::vector<TCellSet>> Nodes(const std::vector<TCellSet>& root,
                                         const std::vector<TCellSet>& last) {
  std::vector<std::vector<TCellSet>> nodes;
  for (std::size_t length : {last.size() - 1, last.size() / 2, last.size() / 4}) {
    std::vector<TCellSet> node = root;
    for (std::size_t cell = 0; cell < length; ++cell) node[cell] = last[cell];
    nodes.push_back(node);
    node[length - 1] = static_cast<TCellSet>(kUnknown ^ last[length - 1]);
    nodes.push_back(node);
  }
  nodes.push_back(root);
  return nodes;
}

// The first listed solution that agrees with the node, or null.
const std::vector<TCellSet>* FirstAgreeing(const std::vector<std::vector<TCellSet>>& listed,
                                           const std::vector<TCellSet>& node) {
  for (const std::vector<TCellSet>& solution : listed) {
    if (Agrees(solution, node)) return &solution;
  }
  return nullptr;
}

struct TBudgetCase {
  std::string name;
  std::optional<long long> conflicts;
};

void PrintTo(const TBudgetCase& budget, std::ostream* out) {
  *out << budget.name;
}

class SatEngineFirstTest : public testing::TestWithParam<TBudgetCase> {};

// A seeded puzzle whose every solution the walk listed, with those solutions as cells and the
// cells line solving settles at the root.
struct TWalkedPuzzle {
  std::string name;
  TPuzzle puzzle;
  std::vector<std::vector<TCellSet>> listed;
  std::vector<TCellSet> root;
};

// The seeded puzzles of these shapes (seeds 1 to 3) whose walk finishes.
std::vector<TWalkedPuzzle> WalkedPuzzles(const std::vector<std::tuple<int, int, int>>& shapes) {
  std::vector<TWalkedPuzzle> walked;
  for (const auto& [width, height, density] : shapes) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      TWalkedPuzzle entry{ShapeName(width, height) + " seed " + std::to_string(seed),
                          SeededGridPuzzle(width, height, seed, density),
                          {},
                          {}};
      const TWalkListing walk = WalkListing(entry.puzzle, 200000);
      if (!walk.finished) continue;
      for (const TGrid& grid : walk.grids) entry.listed.push_back(CellsOf(grid));
      TLinePropagation root(entry.puzzle);
      root.Load(std::vector<TCellSet>(root.CellCount(), kUnknown));
      EXPECT_TRUE(root.Propagate());  // a picture's clues: it is a solution
      entry.root = root.Cells();
      walked.push_back(std::move(entry));
    }
  }
  return walked;
}

TEST_P(SatEngineFirstTest, GivesTheWalksFirstSolutionBelowANode) {
  if (!TSatEngine::Available()) GTEST_SKIP() << "built without the CDCL library";
  const std::optional<long long> conflicts = GetParam().conflicts;
  int partial = 0;
  int compared = 0;
  for (const TWalkedPuzzle& walked : WalkedPuzzles({{8, 8, 45}, {12, 9, 40}, {15, 15, 45}})) {
    SCOPED_TRACE(walked.name);
    const TPuzzle& puzzle = walked.puzzle;
    const std::vector<std::vector<TCellSet>>& listed = walked.listed;
    TSatEngine engine(puzzle, walked.root, TLineEncoding::kLadder);
    ASSERT_TRUE(engine.Ready());
    for (const std::vector<TCellSet>& node : Nodes(walked.root, listed.back())) {
      const std::vector<TCellSet>* first = FirstAgreeing(listed, node);
      std::size_t in_order_until = 0;
      const TSatAnswer answer = engine.FirstSolution(node, nullptr, conflicts, in_order_until);
      ++compared;
      if (answer == TSatAnswer::kGaveUp) {
        EXPECT_TRUE(conflicts.has_value());
        continue;
      }
      ASSERT_EQ(answer == TSatAnswer::kSolution, first != nullptr);
      if (first == nullptr) continue;
      const std::vector<TCellSet>& found = engine.Solution();
      EXPECT_TRUE(Agrees(found, node));
      EXPECT_NE(std::find(listed.begin(), listed.end(), found), listed.end());
      ASSERT_LE(in_order_until, found.size());
      for (std::size_t cell = 0; cell < in_order_until; ++cell)
        ASSERT_EQ(found[cell], (*first)[cell]) << "cell " << cell;
      if (in_order_until < found.size()) ++partial;
      if (!conflicts) {
        EXPECT_EQ(in_order_until, found.size());
      }
    }
  }
  EXPECT_GE(compared, 40);
  // A small budget leaves some questions unsettled, so the partial answers are held too.
  if (conflicts) {
    EXPECT_GT(partial, 0);
  }
}

// On an engine of its own for each node (FirstSolutionFixingCells), the first solution is the
// walk's first below the node too; with a budget too small to settle every cell, each call that
// gives up keeps what it settled, and the calls after it, with budgets that grow, end with that
// same first solution.
TEST_P(SatEngineFirstTest, FixingCellsGivesTheWalksFirstSolutionBelowANode) {
  if (!TSatEngine::Available()) GTEST_SKIP() << "built without the CDCL library";
  const std::optional<long long> conflicts = GetParam().conflicts;
  int resumed = 0;
  int compared = 0;
  for (const TWalkedPuzzle& walked :
       WalkedPuzzles({{8, 8, 45}, {12, 9, 40}, {15, 15, 45}, {10, 10, 30}})) {
    SCOPED_TRACE(walked.name);
    const TPuzzle& puzzle = walked.puzzle;
    const std::vector<std::vector<TCellSet>>& listed = walked.listed;
    for (const std::vector<TCellSet>& node : Nodes(walked.root, listed.back())) {
      const std::vector<TCellSet>* first = FirstAgreeing(listed, node);
      TSatEngine engine(puzzle, walked.root, TLineEncoding::kLadder);
      ASSERT_TRUE(engine.Ready());
      TStopSignal found_one;
      std::optional<long long> budget = conflicts;
      TSatAnswer answer = engine.FirstSolutionFixingCells(node, nullptr, budget, &found_one);
      int calls = 1;
      while (answer == TSatAnswer::kGaveUp && calls < 64) {
        ASSERT_TRUE(conflicts.has_value());
        budget = 2 * *budget + 1;
        answer = engine.FirstSolutionFixingCells(node, nullptr, budget, &found_one);
        ++calls;
      }
      ++compared;
      if (calls > 1) ++resumed;
      ASSERT_EQ(answer == TSatAnswer::kSolution, first != nullptr);
      EXPECT_EQ(found_one.Requested(), first != nullptr);
      if (first == nullptr) continue;
      ASSERT_EQ(engine.Solution(), *first);
    }
  }
  EXPECT_GE(compared, 50);
  if (conflicts) {
    EXPECT_GT(resumed, 0);
  }
}

// Solution after solution, each ruled out once found, the engine finds the walk's solutions and
// no more; and it prints nothing meanwhile (CaDiCaL has findings of its own to tell once the
// last one is ruled out), since the command line's listing goes to standard output.
TEST(SatEngineTest, RulesOutEverySolutionSilently) {
  if (!TSatEngine::Available()) GTEST_SKIP() << "built without the CDCL library";
  int compared = 0;
  for (const auto& [width, height, density] :
       std::vector<std::tuple<int, int, int>>{{8, 8, 45}, {12, 9, 40}, {15, 15, 45}}) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      const TPuzzle puzzle = SeededGridPuzzle(width, height, seed, density);
      SCOPED_TRACE(ShapeName(width, height) + " seed " + std::to_string(seed));
      const TWalkListing walk = WalkListing(puzzle, 200000);
      if (!walk.finished || walk.grids.size() > 200) continue;
      std::vector<std::vector<TCellSet>> listed;
      for (const TGrid& grid : walk.grids) listed.push_back(CellsOf(grid));
      TLinePropagation root(puzzle);
      root.Load(std::vector<TCellSet>(root.CellCount(), kUnknown));
      ASSERT_TRUE(root.Propagate());
      testing::internal::CaptureStdout();
      TSatEngine engine(puzzle, root.Cells(), TLineEncoding::kLadder);
      std::vector<std::vector<TCellSet>> found;
      while (engine.Ready() && engine.Solve(root.Cells(), nullptr) == TSatAnswer::kSolution) {
        found.push_back(engine.Solution());
        engine.BlockSolution();
      }
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_EQ(found.size(), listed.size());
      for (const std::vector<TCellSet>& solution : listed)
        EXPECT_EQ(std::count(found.begin(), found.end(), solution), 1);
      ++compared;
    }
  }
  EXPECT_GE(compared, 6);
}

INSTANTIATE_TEST_SUITE_P(Budgets, SatEngineFirstTest,
                         testing::Values(TBudgetCase{"NoBudget", std::nullopt},
                                         TBudgetCase{"NoConflict", 0}),
                         CaseName());

}  // namespace
