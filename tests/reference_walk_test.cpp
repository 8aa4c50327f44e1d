// The plain walk of any size against a brute force over every grid on small shapes, and against
// the 10 x 10 walk; the seeded puzzles it is run on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "go_command/puzzle_state.h"
#include "grid_support.h"
#include "reference/brute_force.h"
#include "reference/line_arrangements.h"
#include "reference/random_puzzles.h"
#include "reference/reference_search.h"
#include "reference/seeded_puzzles.h"
#include "test_support.h"

namespace {

// The seeded puzzles each shape is walked on: solvable ones sparse to dense, and mixed ones
// (rows and columns of different grids) that mostly have no solution.
struct TBand {
  const char* name;
  int density_percent;
  bool mixed;
};
constexpr TBand kBands[] = {{"Sparse25", 25, false},
                            {"Half50", 50, false},
                            {"Dense75", 75, false},
                            {"MixedSparse35", 35, true},
                            {"MixedDense65", 65, true}};

TPuzzle BandPuzzle(const TBand& band, int width, int height, uint64_t seed) {
  return band.mixed ? SeededMixedPuzzle(width, height, seed, band.density_percent)
                    : SeededGridPuzzle(width, height, seed, band.density_percent);
}

// ---- Lines and columns

struct TArrangementsCase {
  const char* name;
  TRuns runs;
  int length;
  std::vector<std::string> expected;  // R for a run cell, G for a gap, in the walk's order
};

class LineArrangementsTest : public testing::TestWithParam<TArrangementsCase> {};

TEST_P(LineArrangementsTest, RunCellsComeFirst) {
  std::vector<std::string> drawn;
  for (const TLineCells& cells : LineArrangements(GetParam().runs, GetParam().length)) {
    std::string line;
    for (bool run : cells) line += run ? 'R' : 'G';
    drawn.push_back(line);
  }
  EXPECT_EQ(drawn, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineArrangementsTest,
    testing::Values(TArrangementsCase{"NoRuns", {}, 3, {"GGG"}},
                    TArrangementsCase{"Full", {3}, 3, {"RRR"}},
                    TArrangementsCase{"TooLong", {2, 2}, 4, {}},
                    TArrangementsCase{"OneCellLine", {1}, 1, {"R"}},
                    TArrangementsCase{"TwoRuns", {2, 1}, 5, {"RRGRG", "RRGGR", "GRRGR"}},
                    TArrangementsCase{"Ones", {1, 1}, 4, {"RGRG", "RGGR", "GRGR"}}),
    CaseName());

struct TColumnCase {
  const char* name;
  std::string top;  // R and G, top cell first
  TRuns clue;
  int height;
  bool can_finish;
};

class ColumnCanFinishTest : public testing::TestWithParam<TColumnCase> {};

TEST_P(ColumnCanFinishTest, ExactlyWhenSomeEndingShowsTheClue) {
  TLineCells top;
  for (char cell : GetParam().top) top.push_back(cell == 'R');
  EXPECT_EQ(ColumnCanFinish(top, GetParam().clue, GetParam().height), GetParam().can_finish);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnCanFinishTest,
    testing::Values(TColumnCase{"NothingPlaced", "", {2, 1}, 4, true},
                    TColumnCase{"NothingPlacedNoRoom", "", {2, 2}, 4, false},
                    TColumnCase{"OpenRunMayGrow", "GR", {2}, 3, true},
                    TColumnCase{"OpenRunTooLong", "RRR", {2}, 4, false},
                    TColumnCase{"ClosedRunTooShort", "RG", {2}, 4, false},
                    TColumnCase{"RunWhereNoneIsLeft", "RGR", {1}, 4, false},
                    TColumnCase{"OpenRunNeedsAGapAndTheRest", "R", {2, 1}, 4, true},
                    TColumnCase{"OpenRunNoRoomForTheRest", "GR", {2, 1}, 4, false},
                    TColumnCase{"GapsLeaveNoRoom", "GG", {2}, 3, false},
                    TColumnCase{"CompleteAndRight", "RGRR", {1, 2}, 4, true},
                    TColumnCase{"CompleteButShort", "RGRG", {1, 2}, 4, false}),
    CaseName());

// ---- The walk against every grid

class WalkAgainstBruteForceTest : public testing::TestWithParam<TShapeCase> {};

TEST_P(WalkAgainstBruteForceTest, ListsEveryGridThatShowsTheClues) {
  const int width = GetParam().width;
  const int height = GetParam().height;
  // 2^25 grids take a while: big shapes get fewer seeds.
  const uint64_t seeds = width * height <= 16 ? 8 : width * height <= 20 ? 3 : 1;
  int solvable = 0;
  for (const TBand& band : kBands) {
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE(std::string(band.name) + " seed " + std::to_string(seed));
      const TPuzzle puzzle = BandPuzzle(band, width, height, seed);
      const TWalkListing walk = WalkListing(puzzle);
      ASSERT_TRUE(walk.finished);
      ASSERT_EQ(walk.grids, BruteForceSolutions(puzzle));
      if (!band.mixed) {
        const TGrid drawn = SeededGrid(width, height, seed, band.density_percent);
        EXPECT_NE(std::find(walk.grids.begin(), walk.grids.end(), drawn), walk.grids.end());
      }
      if (!walk.grids.empty()) ++solvable;
    }
  }
  RecordProperty("solvable", solvable);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WalkAgainstBruteForceTest,
                         testing::ValuesIn(SmallShapes({8, 13, 20})), CaseName());

// Puzzles the seeded ones rarely draw: every cell a run, none, a permutation, a checkerboard.
struct TDrawnCase {
  const char* name;
  TPuzzle puzzle;
  size_t solutions;
};

class WalkOnDrawnPuzzlesTest : public testing::TestWithParam<TDrawnCase> {};

TEST_P(WalkOnDrawnPuzzlesTest, EqualsTheBruteForce) {
  const TWalkListing walk = WalkListing(GetParam().puzzle);
  EXPECT_EQ(walk.grids.size(), GetParam().solutions);
  EXPECT_EQ(walk.grids, BruteForceSolutions(GetParam().puzzle));
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, WalkOnDrawnPuzzlesTest,
    testing::Values(TDrawnCase{"AllRuns", {4, 3, {{4}, {4}, {4}}, {{3}, {3}, {3}, {3}}}, 1},
                    TDrawnCase{"NoRuns", {3, 4, {{}, {}, {}, {}}, {{}, {}, {}}}, 1},
                    TDrawnCase{
                        "Permutations", {4, 4, {{1}, {1}, {1}, {1}}, {{1}, {1}, {1}, {1}}}, 24},
                    TDrawnCase{"Checkerboard",
                               {5,
                                5,
                                {{1, 1, 1}, {1, 1}, {1, 1, 1}, {1, 1}, {1, 1, 1}},
                                {{1, 1, 1}, {1, 1}, {1, 1, 1}, {1, 1}, {1, 1, 1}}},
                               1},
                    TDrawnCase{"RowsWithoutColumns", {2, 2, {{1}, {}}, {{}, {}}}, 0}),
    CaseName());

// ---- Budgets and sinks

TEST(WalkStopsTest, AnUnfinishedWalkListsTheBeginningOfTheFullOne) {
  const TPuzzle permutations{5, 5, {{1}, {1}, {1}, {1}, {1}}, {{1}, {1}, {1}, {1}, {1}}};
  const TWalkListing full = WalkListing(permutations);
  ASSERT_TRUE(full.finished);
  ASSERT_EQ(full.grids.size(), 120u);
  for (int64_t budget : {0, 1, 7, 100, 300}) {
    const TWalkListing part = WalkListing(permutations, budget);
    EXPECT_FALSE(part.finished) << "budget " << budget;
    ASSERT_LT(part.grids.size(), full.grids.size());
    EXPECT_TRUE(std::equal(part.grids.begin(), part.grids.end(), full.grids.begin()));
  }
}

TEST(WalkStopsTest, ARefusedSolutionEndsTheWalk) {
  const TPuzzle permutations{3, 3, {{1}, {1}, {1}}, {{1}, {1}, {1}}};
  TGridList first_two(2);
  const TWalkOutcome outcome = ReferenceSolvePuzzle(permutations, first_two);
  EXPECT_FALSE(outcome.finished);
  EXPECT_EQ(outcome.found, 3);
  EXPECT_EQ(first_two.grids.size(), 2u);
}

// ---- The walk against the 10 x 10 walk

// The 10 x 10 walk's listing without its words: each solution as GridText draws it.
std::vector<std::string> Drawings(const std::vector<std::string>& listing_lines) {
  std::vector<std::string> drawings;
  std::string drawing;
  for (const std::string& line : listing_lines) {
    if (line.starts_with("找到方案") || line.starts_with("注意")) continue;
    drawing += line + '\n';
    if (std::count(drawing.begin(), drawing.end(), '\n') == kGridSize) {
      drawings.push_back(drawing);
      drawing.clear();
    }
  }
  return drawings;
}

// Step budgets of either walk, some tens of milliseconds each. The 10 x 10 walk prunes less and
// needs more steps for the same solutions; on sparse puzzles it still lists only a few.
constexpr int64_t kTenByTenSteps = 40000;
constexpr int64_t kWalkSteps = 100000;

class WalkAgainstTenByTenWalkTest : public testing::TestWithParam<TBand> {};

TEST_P(WalkAgainstTenByTenWalkTest, SameSolutionsInTheSameOrder) {
  const TBand& band = GetParam();
  int finished = 0;
  std::size_t compared = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TClueTexts texts = band.mixed ? MixedPuzzle(seed, band.density_percent)
                                        : RandomGridPuzzle(seed, band.density_percent);
    const TReferenceListing ten_by_ten = ReferenceListing(texts, kTenByTenSteps);
    const TWalkListing walk = WalkListing(BandPuzzle(band, 10, 10, seed), kWalkSteps);
    std::vector<std::string> old_drawings = Drawings(ten_by_ten.lines);
    std::vector<std::string> new_drawings;
    for (const TGrid& grid : walk.grids) new_drawings.push_back(GridText(grid));
    if (ten_by_ten.finished && walk.finished) {
      ++finished;
      EXPECT_EQ(new_drawings, old_drawings);
    } else {
      // What both listed before either gave up.
      const std::size_t common = std::min(old_drawings.size(), new_drawings.size());
      // A finished walk listed everything, so at least what the other got to.
      if (ten_by_ten.finished) {
        EXPECT_LE(new_drawings.size(), old_drawings.size());
      }
      if (walk.finished) {
        EXPECT_LE(old_drawings.size(), new_drawings.size());
      }
      old_drawings.resize(common);
      new_drawings.resize(common);
      EXPECT_EQ(new_drawings, old_drawings);
    }
    compared += new_drawings.size();
  }
  RecordProperty("finished", finished);
  RecordProperty("compared", static_cast<int>(compared));
}

// Sparser puzzles take the 10 x 10 walk too long to list anything within its budget.
INSTANTIATE_TEST_SUITE_P(Bands, WalkAgainstTenByTenWalkTest,
                         testing::Values(TBand{"Light35", 35, false}, TBand{"Half50", 50, false},
                                         TBand{"Dense75", 75, false},
                                         TBand{"MixedSparse35", 35, true},
                                         TBand{"MixedDense65", 65, true}),
                         CaseName());

// ---- Seeded puzzles

// A clue as the 10 x 10 random puzzles write it: "2 1", or "0" for none.
std::string ClueText(const TRuns& runs) {
  std::string text;
  for (int run : runs) {
    if (!text.empty()) text += ' ';
    text += std::to_string(run);
  }
  return text.empty() ? "0" : text;
}

// The 10 x 10 puzzles of any size are the ones the 10 x 10 walk's tests draw.
TEST(SeededPuzzlesTest, TenByTenAreTheOldOnes) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    const TPuzzle grid = SeededGridPuzzle(10, 10, seed, 45);
    const TPuzzle mixed = SeededMixedPuzzle(10, 10, seed, 45);
    const TClueTexts grid_texts = RandomGridPuzzle(seed, 45);
    const TClueTexts mixed_texts = MixedPuzzle(seed, 45);
    for (std::size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(grid_texts[i], ClueText(grid.rows[i])) << "seed " << seed;
      EXPECT_EQ(grid_texts[i + 10], ClueText(grid.columns[i])) << "seed " << seed;
      EXPECT_EQ(mixed_texts[i], ClueText(mixed.rows[i])) << "seed " << seed;
      EXPECT_EQ(mixed_texts[i + 10], ClueText(mixed.columns[i])) << "seed " << seed;
    }
  }
}

// The same seed draws the same puzzle on every machine: this one was drawn once and written down.
TEST(SeededPuzzlesTest, ASeedAlwaysDrawsTheSamePuzzle) {
  const TPuzzle expected{4, 3, {{2}, {3}, {2, 1}}, {{1}, {2}, {2}, {}}};
  EXPECT_EQ(SeededMixedPuzzle(4, 3, 2026, 50), expected);
}

}  // namespace
