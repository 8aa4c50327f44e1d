// Counting row by row over frontiers (solver/count/frontier_count.h), held to brute force on
// small shapes and to n! on n x n puzzles whose every clue is "1".
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "grid_support.h"
#include "reference/brute_force.h"
#include "reference/seeded_puzzles.h"
#include "solver/count/frontier_count.h"
#include "test_support.h"

namespace {

std::vector<TCellSet> Unknown(const TPuzzle& puzzle) {
  return std::vector<TCellSet>(static_cast<std::size_t>(puzzle.width * puzzle.height), kUnknown);
}

// ---- Small shapes against every grid, with nothing known and with one cell known

class FrontierBruteForceTest : public testing::TestWithParam<TShapeCase> {};

TEST_P(FrontierBruteForceTest, CountsEveryGridThatShowsTheClues) {
  const int width = GetParam().width;
  const int height = GetParam().height;
  for (int density : {20, 50, 80}) {
    for (bool mixed : {false, true}) {
      for (uint64_t seed = 1; seed <= 2; ++seed) {
        SCOPED_TRACE("density " + std::to_string(density) + (mixed ? " mixed" : "") + " seed " +
                     std::to_string(seed));
        const TPuzzle puzzle = mixed ? SeededMixedPuzzle(width, height, seed, density)
                                     : SeededGridPuzzle(width, height, seed, density);
        const std::vector<TGrid> every = BruteForceSolutions(puzzle);
        EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), {}, nullptr), TCount(every.size()));
        // The last cell of the middle row known, either way: the grids that agree.
        const int row = (height + 1) / 2;
        for (bool run : {true, false}) {
          std::vector<TCellSet> cells = Unknown(puzzle);
          cells[static_cast<std::size_t>(row * width - 1)] = run ? kMayBeRun : kMayBeGap;
          std::size_t agreeing = 0;
          for (const TGrid& grid : every) agreeing += grid.IsRun(row, width) == run ? 1 : 0;
          EXPECT_EQ(FrontierCount(puzzle, cells, {}, nullptr), TCount(agreeing))
              << (run ? "run" : "gap") << " at the end of row " << row;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrontierBruteForceTest, testing::ValuesIn(SmallShapes({20})),
                         CaseName());

// ---- One open rectangle in a grid known elsewhere, as a part is counted: off the middle, wide
// or tall (counted across its narrower side), against the plain walk's solutions that agree
// with the first one outside it. The known lines around it leave many of a line's states dead.

struct TOpenCase {
  const char* name;
  int width;
  int height;
  int density_percent;
  int top;  // the rectangle's rows top..bottom - 1 and columns left..right - 1
  int bottom;
  int left;
  int right;
};

class FrontierOpenRectangleTest : public testing::TestWithParam<TOpenCase> {};

TEST_P(FrontierOpenRectangleTest, CountsTheSolutionsThatAgreeOutsideIt) {
  const TOpenCase& open = GetParam();
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = SeededGridPuzzle(open.width, open.height, seed, open.density_percent);
    const TWalkListing walk = WalkListing(puzzle, 2'000'000);
    ASSERT_TRUE(walk.finished);
    const std::vector<TCellSet> first = CellsOf(walk.grids.front());
    const auto inside = [&](std::size_t cell) {
      const int row = static_cast<int>(cell) / open.width;
      const int column = static_cast<int>(cell) % open.width;
      return row >= open.top && row < open.bottom && column >= open.left && column < open.right;
    };
    std::vector<TCellSet> cells = first;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      if (inside(cell)) cells[cell] = kUnknown;
    }
    std::size_t agreeing = 0;
    for (const TGrid& grid : walk.grids) {
      const std::vector<TCellSet> other = CellsOf(grid);
      bool same = true;
      for (std::size_t cell = 0; cell < cells.size(); ++cell)
        same = same && (inside(cell) || other[cell] == first[cell]);
      agreeing += same ? 1 : 0;
    }
    EXPECT_EQ(FrontierCount(puzzle, cells, {}, nullptr), TCount(agreeing));
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, FrontierOpenRectangleTest,
                         testing::Values(TOpenCase{"LeftOfTheMiddle", 11, 7, 40, 1, 5, 0, 5},
                                         TOpenCase{"RightEdgeTall", 11, 7, 40, 0, 7, 8, 11},
                                         TOpenCase{"WideBand", 11, 7, 40, 2, 5, 0, 11},
                                         TOpenCase{"TallBandOfAWideGrid", 12, 5, 35, 0, 5, 3, 6},
                                         TOpenCase{"Everything", 9, 7, 40, 0, 7, 0, 9}),
                         CaseName());

// ---- Every clue "1": n! permutations, past 64 bits too

struct TSideCase {
  const char* name;
  int side;
};

class FrontierPermutationsTest : public testing::TestWithParam<TSideCase> {};

TEST_P(FrontierPermutationsTest, CountsEveryPermutation) {
  const TPuzzle puzzle = Permutations(GetParam().side);
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), {}, nullptr), Factorial(GetParam().side));
  // The top row's first cell known to be a run: the rest is a permutation of n - 1.
  std::vector<TCellSet> cells = Unknown(puzzle);
  cells[0] = kMayBeRun;
  EXPECT_EQ(FrontierCount(puzzle, cells, {}, nullptr), Factorial(GetParam().side - 1));
}

INSTANTIATE_TEST_SUITE_P(Sides, FrontierPermutationsTest,
                         testing::Values(TSideCase{"One", 1}, TSideCase{"Two", 2},
                                         TSideCase{"Seven", 7}, TSideCase{"Twelve", 12},
                                         TSideCase{"Seventeen", 17}),
                         CaseName());

// ---- Past 64 bits: permutations in blocks down the diagonal, every cell off them known to be a
// gap, so that the count is the product of the blocks' factorials. Blocks of 14, 13 and 3 make
// 14! 13! 3! (about 3.3e21): the sums pass 64 bits in the second block, and in the third the
// low words of wider sums carry.

TEST(FrontierPastSixtyFourBitsTest, CountsEveryPermutationOfEachBlock) {
  const std::vector<int> blocks = {14, 13, 3};
  int side = 0;
  std::vector<int> block_of;  // each line's block
  TCount expected = 1;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    side += blocks[b];
    block_of.resize(static_cast<std::size_t>(side), static_cast<int>(b));
    expected *= Factorial(blocks[b]);
  }
  const TPuzzle puzzle = Permutations(side);
  std::vector<TCellSet> cells = Unknown(puzzle);
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      if (block_of[static_cast<std::size_t>(row)] != block_of[static_cast<std::size_t>(column)])
        cells[static_cast<std::size_t>(row * side + column)] = kMayBeGap;
    }
  }
  EXPECT_EQ(FrontierCount(puzzle, cells, {}, nullptr), expected);
}

// ---- Frontiers of more than one word

// `stripes` full rows, each with an empty row below it, over an n x n permutation: every column's
// clue is "1" stripes + 1 times, so each column takes several bits of a frontier and n of them
// pass one 64-bit word, while the solutions are still the n! permutations.
TPuzzle PermutationsUnderStripes(int n, int stripes) {
  TPuzzle puzzle{n, 2 * stripes + n, {}, {}};
  for (int stripe = 0; stripe < stripes; ++stripe) {
    puzzle.rows.push_back({n});
    puzzle.rows.push_back({});
  }
  puzzle.rows.resize(static_cast<std::size_t>(puzzle.height), TRuns{1});
  puzzle.columns.assign(static_cast<std::size_t>(n),
                        TRuns(static_cast<std::size_t>(stripes + 1), 1));
  return puzzle;
}

struct TStripesCase {
  const char* name;
  int side;
  int stripes;
};

class FrontierWordsTest : public testing::TestWithParam<TStripesCase> {};

TEST_P(FrontierWordsTest, CountsEveryPermutation) {
  const TPuzzle puzzle = PermutationsUnderStripes(GetParam().side, GetParam().stripes);
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), {}, nullptr), Factorial(GetParam().side));
  // The permutation's first cell known to be a run: the rest is a permutation of n - 1.
  std::vector<TCellSet> cells = Unknown(puzzle);
  cells[static_cast<std::size_t>(2 * GetParam().stripes * GetParam().side)] = kMayBeRun;
  EXPECT_EQ(FrontierCount(puzzle, cells, {}, nullptr), Factorial(GetParam().side - 1));
}

// 16 columns of 4 bits (a clue of six runs) take two words, of 8 bits (71 runs) three.
INSTANTIATE_TEST_SUITE_P(Stripes, FrontierWordsTest,
                         testing::Values(TStripesCase{"TwoWords", 16, 5},
                                         TStripesCase{"ThreeWords", 16, 70}),
                         CaseName());

// ---- Budgets

TEST(FrontierBudgetTest, GivesUpPastItsMemory) {
  const TPuzzle puzzle = Permutations(14);  // 3,432 frontiers at the widest row
  TFrontierBudget budget;
  budget.bytes = 16 << 10;
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), budget, nullptr), std::nullopt);
  budget.bytes = 4 << 20;
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), budget, nullptr), Factorial(14));
}

// What a count that gave up for memory guesses it would need: more than it had, and on frontiers
// that grow smoothly not far more than enough; nothing to guess from a count that finished or
// gave up for steps.
TEST(FrontierBudgetTest, GuessesWhatItWouldNeed) {
  const TPuzzle puzzle = Permutations(20);  // 184,756 frontiers at the widest row
  TFrontierBudget budget;
  budget.bytes = 4 << 20;
  double shortfall = -1;
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), budget, nullptr, &shortfall), std::nullopt);
  EXPECT_GT(shortfall, 1);
  EXPECT_LT(shortfall, 2);
  budget.bytes *= 2;
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), budget, nullptr, &shortfall), Factorial(20));
  EXPECT_EQ(shortfall, 0);
  budget.steps = 1000;
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), budget, nullptr, &shortfall), std::nullopt);
  EXPECT_EQ(shortfall, 0);
}

TEST(FrontierBudgetTest, GivesUpPastItsSteps) {
  const TPuzzle puzzle = Permutations(14);
  TFrontierBudget budget;
  budget.steps = 1000;
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), budget, nullptr), std::nullopt);
}

TEST(FrontierBudgetTest, StopsWhenAsked) {
  const TPuzzle puzzle = Permutations(14);
  TStopSignal stop;
  stop.Request();
  EXPECT_EQ(FrontierCount(puzzle, Unknown(puzzle), {}, &stop), std::nullopt);
}

}  // namespace
