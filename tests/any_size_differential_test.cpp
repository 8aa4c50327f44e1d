// The pure core against the plain walks: on seeded puzzles of many shapes SolvePuzzle lists
// exactly what the row-by-row walk lists, and on small shapes exactly what a brute force over
// every grid finds; every listed grid shows its clues, counts equal listings, and limits, stop
// signals and refusing sinks end a search as TSearchOutcome says, on two threads at once too.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "grid_support.h"
#include "reference/brute_force.h"
#include "reference/grid_clues.h"
#include "reference/plain_walk.h"
#include "reference/seeded_puzzles.h"
#include "solver/search/solve.h"
#include "test_support.h"

namespace {

// ---- Helpers

struct TFastListing {
  std::vector<TGrid> grids;
  TSearchOutcome outcome;
};

TFastListing FastListing(const TPuzzle& puzzle, const TSearchLimits& limits = {},
                         const TStopSignal* stop = nullptr) {
  TGridList list;
  const TSearchOutcome outcome = SolvePuzzle(puzzle, list, limits, stop);
  return {list.grids, outcome};
}

// Whether grid a comes before grid b in the fixed order: at the first cell where they differ,
// read row by row from cell 1, a has the run cell.
bool ComesBefore(const TGrid& a, const TGrid& b) {
  for (int r = 1; r <= a.Height(); ++r) {
    for (int c = 1; c <= a.Width(); ++c) {
      if (a.IsRun(r, c) != b.IsRun(r, c)) return a.IsRun(r, c);
    }
  }
  return false;
}

// Every grid shows the clues, each one comes after the one before it.
void ExpectSolutionsInOrder(const std::vector<TGrid>& grids, const TPuzzle& puzzle) {
  for (std::size_t i = 0; i < grids.size(); ++i) {
    EXPECT_TRUE(SatisfiesClues(grids[i], puzzle)) << "solution " << i + 1 << GridText(grids[i]);
    if (i > 0) {
      EXPECT_TRUE(ComesBefore(grids[i - 1], grids[i])) << "solution " << i + 1;
    }
  }
}

// ---- Seeded puzzles of many shapes against the walk

// The walk's budget in row placements (some tens of milliseconds): puzzles it cannot finish
// within it are compared on what it listed by then.
constexpr int64_t kWalkSteps = 60000;
// How many solutions past the walk's an unfinished comparison asks of the fast search.
constexpr std::size_t kBeyondTheWalk = 20;

struct TShapeBand {
  std::string name;
  int width;
  int height;
  int density_percent;
  bool mixed;  // rows and columns of different grids: mostly unsolvable
  uint64_t seeds;
};

TPuzzle PuzzleOf(const TShapeBand& band, uint64_t seed) {
  return band.mixed ? SeededMixedPuzzle(band.width, band.height, seed, band.density_percent)
                    : SeededGridPuzzle(band.width, band.height, seed, band.density_percent);
}

class AnySizeDifferentialTest : public testing::TestWithParam<TShapeBand> {};

TEST_P(AnySizeDifferentialTest, ListsWhatTheWalkLists) {
  int finished = 0;
  for (uint64_t seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = PuzzleOf(GetParam(), seed);
    const TWalkListing walk = WalkListing(puzzle, kWalkSteps);
    const TCount walked = walk.grids.size();
    if (walk.finished) {
      ++finished;
      const TFastListing fast = FastListing(puzzle);
      ASSERT_EQ(fast.grids, walk.grids);
      EXPECT_EQ(fast.outcome.found, walked);
      EXPECT_EQ(fast.outcome.listed, walked);
      EXPECT_EQ(fast.outcome.end, TSearchEnd::kComplete);
      const TSearchOutcome count = CountPuzzle(puzzle);
      EXPECT_EQ(count.found, walked);
      EXPECT_EQ(count.listed, 0);
      EXPECT_EQ(count.end, TSearchEnd::kComplete);
    } else {
      // The walk gave up: the fast listing begins with what it got to.
      const TCount most = walked + kBeyondTheWalk;
      const TFastListing fast = FastListing(puzzle, {most, most});
      ASSERT_GE(fast.grids.size(), walk.grids.size());
      ASSERT_EQ(First(fast.grids, walk.grids.size()), walk.grids);
      ExpectSolutionsInOrder(fast.grids, puzzle);
      if (!GetParam().mixed) {
        EXPECT_GE(fast.outcome.found, 1);  // its own grid at least
      }
      EXPECT_EQ(fast.outcome.listed, fast.grids.size());
      EXPECT_EQ(fast.outcome.found, fast.outcome.listed);
      if (fast.outcome.found < most) {
        EXPECT_EQ(fast.outcome.end, TSearchEnd::kComplete);
      }
      const TSearchOutcome count = CountPuzzle(puzzle, most);
      EXPECT_EQ(count.found, fast.outcome.found);
      EXPECT_EQ(count.listed, 0);
      EXPECT_EQ(count.end, fast.outcome.end);
    }
  }
  RecordProperty("walks_finished", finished);
}

std::vector<TShapeBand> ShapeBands() {
  struct TShape {
    int width;
    int height;
    uint64_t seeds;
  };
  struct TBand {
    const char* name;
    int density_percent;
    bool mixed;
  };
  const TShape shapes[] = {{1, 9, 8},   {9, 1, 8},   {1, 40, 4},  {40, 1, 4},
                           {3, 7, 8},   {7, 3, 8},   {8, 12, 6},  {12, 8, 6},
                           {10, 10, 6}, {15, 15, 4}, {20, 20, 3}, {13, 21, 3}};
  const TBand bands[] = {{"Sparse25", 25, false},
                         {"Half50", 50, false},
                         {"Dense70", 70, false},
                         {"MixedSparse35", 35, true},
                         {"MixedDense65", 65, true}};
  std::vector<TShapeBand> cases;
  for (const TShape& shape : shapes) {
    for (const TBand& band : bands) {
      cases.push_back({ShapeName(shape.width, shape.height) + band.name, shape.width, shape.height,
                       band.density_percent, band.mixed, shape.seeds});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, AnySizeDifferentialTest, testing::ValuesIn(ShapeBands()),
                         CaseName());

// ---- Small shapes against every grid

class AnySizeBruteForceTest : public testing::TestWithParam<TShapeCase> {};

TEST_P(AnySizeBruteForceTest, ListsEveryGridThatShowsTheClues) {
  const int width = GetParam().width;
  const int height = GetParam().height;
  const uint64_t seeds = width * height <= 16 ? 4 : width * height <= 20 ? 2 : 1;
  for (int density : {20, 50, 80}) {
    for (bool mixed : {false, true}) {
      for (uint64_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("density " + std::to_string(density) + (mixed ? " mixed" : "") + " seed " +
                     std::to_string(seed));
        const TPuzzle puzzle = mixed ? SeededMixedPuzzle(width, height, seed, density)
                                     : SeededGridPuzzle(width, height, seed, density);
        const std::vector<TGrid> every = BruteForceSolutions(puzzle);
        const TFastListing fast = FastListing(puzzle);
        ASSERT_EQ(fast.grids, every);
        EXPECT_EQ(fast.outcome.found, every.size());
        EXPECT_EQ(CountPuzzle(puzzle).found, every.size());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AnySizeBruteForceTest, testing::ValuesIn(SmallShapes({20})),
                         CaseName());

// ---- Limits

// Puzzles whose every solution the walk lists quickly, with a few to a few hundred of them.
// Each is made by the test that asks for it (finding a seeded one takes walks, which every test
// process would otherwise pay for at start-up).
struct TKnownPuzzle {
  const char* name;
  std::function<TPuzzle()> puzzle;
};

class SearchLimitsTest : public testing::TestWithParam<TKnownPuzzle> {};

// With T solutions, limits.counted = C and limits.listed = L: the search finds min(T, C), lists
// the first min(found, L) of the walk's, and says kReachedMax exactly when it found C (T >= C),
// whether or not it could tell that there are no more: the same at 10 x 10 as at every size.
TEST_P(SearchLimitsTest, StopWhereTheLimitsSay) {
  const TPuzzle puzzle = GetParam().puzzle();
  const TWalkListing walk = WalkListing(puzzle);
  ASSERT_TRUE(walk.finished);
  const std::size_t total = walk.grids.size();
  std::vector<std::optional<std::size_t>> limits = {std::nullopt, 0, 1, 2, 3};
  for (std::size_t around : {total - 1, total, total + 1, 2 * total}) {
    if (around <= 2 * total) limits.push_back(around);  // total - 1 wraps when total is 0
  }
  for (const std::optional<std::size_t>& listed : limits) {
    for (const std::optional<std::size_t>& counted : limits) {
      if (counted == 0u) continue;  // a search that may find nothing is not asked for
      SCOPED_TRACE("listed " + (listed ? std::to_string(*listed) : "all") + ", counted " +
                   (counted ? std::to_string(*counted) : "all") + ", of " + std::to_string(total));
      TSearchLimits search_limits;
      if (listed) search_limits.listed = *listed;
      if (counted) search_limits.counted = *counted;
      const TFastListing fast = FastListing(puzzle, search_limits);
      const std::size_t found = counted ? std::min(total, *counted) : total;
      const std::size_t shown = listed ? std::min(found, *listed) : found;
      EXPECT_EQ(fast.outcome.found, found);
      EXPECT_EQ(fast.outcome.listed, shown);
      EXPECT_EQ(fast.grids, First(walk.grids, shown));
      if (counted && total >= *counted) {
        EXPECT_EQ(fast.outcome.end, TSearchEnd::kReachedMax);
      } else {
        EXPECT_EQ(fast.outcome.end, TSearchEnd::kComplete);
      }
      if (!listed) {
        const TSearchOutcome count = CountPuzzle(puzzle, search_limits.counted);
        EXPECT_EQ(count.found, found);
        EXPECT_EQ(count.listed, 0);
        EXPECT_EQ(count.end, fast.outcome.end);
      }
    }
  }
}

// The first seeded puzzle of the shape whose walk lists between `fewest` and `most` solutions.
TPuzzle WithSolutions(int width, int height, int density_percent, std::size_t fewest,
                      std::size_t most) {
  for (uint64_t seed = 1;; ++seed) {
    const TPuzzle puzzle = SeededGridPuzzle(width, height, seed, density_percent);
    const std::size_t total = WalkListing(puzzle).grids.size();
    if (fewest <= total && total <= most) return puzzle;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, SearchLimitsTest,
    testing::Values(TKnownPuzzle{"Unsolvable",
                                 [] {
                                   return TPuzzle{3, 2, {{1}, {1}}, {{2}, {}, {2}}};
                                 }},
                    TKnownPuzzle{
                        "Unique",
                        [] {
                          return TPuzzle{3, 3, {{1, 1}, {1}, {1, 1}}, {{1, 1}, {1}, {1, 1}}};
                        }},
                    TKnownPuzzle{"Two",
                                 [] {
                                   return TPuzzle{2, 2, {{1}, {1}}, {{1}, {1}}};
                                 }},
                    TKnownPuzzle{"Permutations5", [] { return Permutations(5); }},
                    TKnownPuzzle{"OneRow",
                                 [] {
                                   return TPuzzle{7, 1, {{2, 1}}, {{}, {}, {}, {}, {}, {}, {}}};
                                 }},
                    TKnownPuzzle{"Seeded8x12", [] { return WithSolutions(8, 12, 30, 5, 300); }},
                    TKnownPuzzle{"Seeded12x8", [] { return WithSolutions(12, 8, 40, 3, 300); }},
                    TKnownPuzzle{"Seeded10x10", [] { return WithSolutions(10, 10, 45, 3, 300); }}),
    CaseName());

// ---- Refusing sinks and stop signals

TEST(SearchEndsTest, ARefusedSolutionEndsTheSearch) {
  const TPuzzle puzzle = Permutations(4);
  const TWalkListing walk = WalkListing(puzzle);
  for (std::size_t taken : {0u, 1u, 5u, 23u}) {
    TGridList list(taken);
    const TSearchOutcome outcome = SolvePuzzle(puzzle, list, {});
    EXPECT_EQ(outcome.end, TSearchEnd::kSinkRefused) << "taken " << taken;
    EXPECT_EQ(outcome.listed, taken);
    EXPECT_EQ(list.grids, First(walk.grids, taken));
  }
}

// Raises the stop signal once it has taken `before` solutions, and goes on taking them.
class TStoppingList final : public TSolutionSink {
 public:
  TStoppingList(TStopSignal& stop, std::size_t before) : stop_(stop), before_(before) {}
  bool Take(const TGrid& grid) override {
    grids.push_back(grid);
    if (grids.size() == before_) stop_.Request();
    return true;
  }

  std::vector<TGrid> grids;

 private:
  TStopSignal& stop_;
  std::size_t before_;
};

// 12! = 479,001,600 solutions: a search that missed the signal would not end in any test's time.
// One that sees it late may list a few more, but not past the walk's first 9,698 of them.
TEST(SearchEndsTest, TheStopSignalEndsAListing) {
  const TPuzzle puzzle = Permutations(12);
  const TWalkListing walk = WalkListing(puzzle, 200000);
  ASSERT_EQ(walk.grids.size(), 9698u);
  for (std::size_t before : {1u, 3u, 50u}) {
    TStopSignal stop;
    TStoppingList list(stop, before);
    const TSearchOutcome outcome = SolvePuzzle(puzzle, list, {}, &stop);
    EXPECT_EQ(outcome.end, TSearchEnd::kStopped);
    EXPECT_EQ(outcome.listed, list.grids.size());
    EXPECT_GE(list.grids.size(), before);
    EXPECT_GE(outcome.found, outcome.listed);
    EXPECT_LT(outcome.found, Factorial(12));
    ASSERT_LE(list.grids.size(), walk.grids.size());
    EXPECT_EQ(list.grids, First(walk.grids, list.grids.size()));
  }
}

TEST(SearchEndsTest, ASignalRaisedBeforeTheSearchEndsItWithoutAFalseTotal) {
  const TPuzzle puzzle = Permutations(12);
  TStopSignal stop;
  stop.Request();
  TGridList list;
  const TSearchOutcome listing = SolvePuzzle(puzzle, list, {}, &stop);
  EXPECT_EQ(listing.end, TSearchEnd::kStopped);
  EXPECT_LT(listing.found, Factorial(12));
  // A count may be done before the signal is looked at; then it must be the exact one.
  const TSearchOutcome count = CountPuzzle(puzzle, std::nullopt, &stop);
  if (count.end != TSearchEnd::kStopped) {
    EXPECT_EQ(count.end, TSearchEnd::kComplete);
    EXPECT_EQ(count.found, Factorial(12));
  }
}

// ---- How far a count has got

// Keeps what a count tells of its progress.
class TProgressList final : public TSolutionSink {
 public:
  bool Take(const TGrid&) override { return true; }
  void CountedSoFar(const TCount& solutions) override { told.push_back(solutions); }

  std::vector<TCount> told;
};

struct TProgressCase {
  const char* name;
  TPuzzle puzzle;
  std::optional<TCount> counted;
  TCount found;              // what the count ends with
  TCount fewest_told_above;  // the largest number told is at least this (0: nothing is told)
};

class CountProgressTest : public testing::TestWithParam<TProgressCase> {};

// A count that goes one by one tells, every few thousand solutions, that there are at least so
// many: never more than there are, and nothing where a few hundred are found at once.
TEST_P(CountProgressTest, TellsHowManyItHasFoundSoFar) {
  const TProgressCase& c = GetParam();
  TProgressList progress;
  const TSearchOutcome outcome = SolvePuzzle(c.puzzle, progress, {TCount{0}, c.counted});
  EXPECT_EQ(outcome.found, c.found);
  if (c.fewest_told_above == 0) {
    EXPECT_TRUE(progress.told.empty());
    return;
  }
  ASSERT_FALSE(progress.told.empty());
  EXPECT_GE(*std::max_element(progress.told.begin(), progress.told.end()), c.fewest_told_above);
  for (const TCount& told : progress.told) {
    EXPECT_GT(told, 0);
    EXPECT_LE(told, c.found);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountProgressTest,
    testing::Values(TProgressCase{"FewSolutions", Permutations(6), std::nullopt, 720, 0},
                    TProgressCase{"ExactTotal", Permutations(8), std::nullopt, 40320, 8192},
                    // Within the first turn of counting one by one: a larger bound is settled
                    // by the frontiers, at once (BoundedCountTest).
                    TProgressCase{"UpToABound", Permutations(12), TCount{10000}, 10000, 8192}),
    CaseName());

// ---- Counts past 64 bits

struct TPermutationsCase {
  const char* name;
  int side;
};

class PermutationCountTest : public testing::TestWithParam<TPermutationsCase> {};

// n x n with every clue "1" has n! solutions. (Past 16 x 16 the frontiers take the counting more
// than seconds; --max bounds them.)
TEST_P(PermutationCountTest, CountsEveryPermutation) {
  const TPuzzle puzzle = Permutations(GetParam().side);
  const TSearchOutcome count = CountPuzzle(puzzle);
  EXPECT_EQ(count.found, Factorial(GetParam().side));
  EXPECT_EQ(count.end, TSearchEnd::kComplete);
  // Listing a few counts them all as well, and lists the walk's first ones.
  const TFastListing fast = FastListing(puzzle, {3, std::nullopt});
  EXPECT_EQ(fast.outcome.found, Factorial(GetParam().side));
  const TWalkListing walk = WalkListing(puzzle, 100000);
  ASSERT_TRUE(walk.finished || walk.grids.size() >= 3);
  EXPECT_EQ(fast.grids, First(walk.grids, 3));
}

INSTANTIATE_TEST_SUITE_P(Sides, PermutationCountTest,
                         testing::Values(TPermutationsCase{"One", 1}, TPermutationsCase{"Four", 4},
                                         TPermutationsCase{"Eight", 8},
                                         TPermutationsCase{"Twelve", 12},
                                         TPermutationsCase{"Sixteen", 16}),
                         CaseName());

// A count bounded past the first ten thousand ends as counting one by one would, however large
// the bound: min(total, bound) found, kReachedMax exactly when the total reaches the bound. The
// totals: the walk's for 8 x 8 (40,320), n! for 16 x 16 (2.1e13, past any count one by one).
TEST(BoundedCountTest, EndsAsCountingOneByOneWould) {
  struct TCase {
    TPuzzle puzzle;
    TCount total;
  };
  const TPuzzle eight = Permutations(8);
  const TCase cases[] = {{eight, TCount{WalkListing(eight).grids.size()}},
                         {Permutations(16), Factorial(16)}};
  for (const TCase& known : cases) {
    const std::vector<TCount> bounds = {TCount{10'001}, TCount{known.total - 1}, known.total,
                                        TCount{known.total + 1}, TCount{2 * known.total}};
    for (const TCount& most : bounds) {
      SCOPED_TRACE("bound " + most.str() + " of " + known.total.str());
      const TSearchOutcome count = CountPuzzle(known.puzzle, most);
      EXPECT_EQ(count.found, std::min(known.total, most));
      EXPECT_EQ(count.listed, 0);
      EXPECT_EQ(count.end, known.total >= most ? TSearchEnd::kReachedMax : TSearchEnd::kComplete);
    }
  }
}

// Three columns, rows "1", each column "1" thirty times over 90 rows: the rows' cells colour a
// path of 90 with three colours, no two neighbours alike and each colour 30 times. Far more than
// 2^64 ways, counted here by a plain walk over (colours used, last colour).
TEST(CountPastSixtyFourBitsTest, CountsEveryWay) {
  constexpr int kEach = 30;
  TPuzzle puzzle{3, 3 * kEach, std::vector<TRuns>(3 * kEach, TRuns{1}),
                 std::vector<TRuns>(3, TRuns(kEach, 1))};
  // ways[a][b][c][last]: rows so far with a, b, c cells in each column, the last in `last`.
  std::vector<TCount> ways((kEach + 1) * (kEach + 1) * (kEach + 1) * 3, 0);
  const auto at = [](int a, int b, int c, int last) {
    return static_cast<std::size_t>(((a * (kEach + 1) + b) * (kEach + 1) + c) * 3 + last);
  };
  ways[at(1, 0, 0, 0)] = ways[at(0, 1, 0, 1)] = ways[at(0, 0, 1, 2)] = 1;
  for (int total = 1; total < 3 * kEach; ++total) {
    for (int a = 0; a <= kEach; ++a) {
      for (int b = 0; b <= kEach && a + b <= total; ++b) {
        const int c = total - a - b;
        if (c > kEach) continue;
        for (int last = 0; last < 3; ++last) {
          const TCount& here = ways[at(a, b, c, last)];
          if (here == 0) continue;
          if (last != 0 && a < kEach) ways[at(a + 1, b, c, 0)] += here;
          if (last != 1 && b < kEach) ways[at(a, b + 1, c, 1)] += here;
          if (last != 2 && c < kEach) ways[at(a, b, c + 1, 2)] += here;
        }
      }
    }
  }
  const TCount expected = ways[at(kEach, kEach, kEach, 0)] + ways[at(kEach, kEach, kEach, 1)] +
                          ways[at(kEach, kEach, kEach, 2)];
  ASSERT_GT(expected, TCount(std::numeric_limits<uint64_t>::max()));
  EXPECT_EQ(CountPuzzle(puzzle).found, expected);
  const TFastListing fast = FastListing(puzzle, {3, std::nullopt});
  EXPECT_EQ(fast.outcome.found, expected);
  EXPECT_EQ(fast.grids, First(WalkListing(puzzle, 100000).grids, 3));
}

// ---- Two puzzles at once

struct TRun {
  std::vector<TGrid> grids;
  TSearchOutcome outcome;
};

TRun Solve(const TPuzzle& puzzle) {
  TFastListing fast = FastListing(puzzle, {500, 5000});
  return {fast.grids, fast.outcome};
}

void ExpectSameRun(const TRun& concurrent, const TRun& alone) {
  EXPECT_EQ(concurrent.grids, alone.grids);
  EXPECT_EQ(concurrent.outcome.found, alone.outcome.found);
  EXPECT_EQ(concurrent.outcome.listed, alone.outcome.listed);
  EXPECT_EQ(concurrent.outcome.end, alone.outcome.end);
}

TEST(TwoThreadsTest, TwoPuzzlesAtOnceAsOneAfterTheOther) {
  const std::pair<TPuzzle, TPuzzle> pairs[] = {
      {SeededGridPuzzle(20, 20, 7, 50), Permutations(8)},
      {SeededGridPuzzle(15, 15, 3, 30), SeededGridPuzzle(10, 10, 11, 35)},
      {SeededMixedPuzzle(12, 9, 5, 50), SeededGridPuzzle(9, 12, 5, 25)}};
  for (const auto& pair : pairs) {
    const TPuzzle& first = pair.first;
    const TPuzzle& second = pair.second;
    const TRun first_alone = Solve(first);
    const TRun second_alone = Solve(second);
    TRun first_concurrent;
    TRun second_concurrent;
    std::thread worker([&] { first_concurrent = Solve(first); });
    second_concurrent = Solve(second);
    worker.join();
    ExpectSameRun(first_concurrent, first_alone);
    ExpectSameRun(second_concurrent, second_alone);
  }
}

}  // namespace
