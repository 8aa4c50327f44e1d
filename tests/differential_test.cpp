// The fast search against the plain row-by-row walk: identical listings, line for line, on
// seeded random puzzles of every density and on the edge puzzles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "go_command/puzzle_state.h"
#include "go_command/search.h"
#include "puzzle/listing_words.h"
#include "reference/random_puzzles.h"
#include "reference/reference_search.h"
#include "test_support.h"

namespace {

// The plain walk needs minutes on some puzzles, so it stops after this many row placements
// (some 20 ms). What it listed by then must be exactly how the fast listing begins.
constexpr int64_t kStepBudget = 20000;
constexpr uint32_t kPuzzlesPerBand = 30;

// The fast search's listing of the first `limit` solutions (and the closing line when all are
// listed), as the GO command would show it.
std::vector<std::string> FastListing(const TClueTexts& puzzle, int64_t limit) {
  TLineList listing;
  if (std::optional<TClueRefusal> refusal = LoadClues(ClueBoxes(puzzle))) {
    return {refusal->Message.In(LocaleLanguage())};
  }
  SolutionCount = 0;
  SolveFromRow(1, listing, limit);
  if (limit == kListEverySolution && SolutionCount > 1) listing.Append(ClosingLine(SolutionCount));
  return listing.lines;
}

struct BandCase {
  const char* name;
  int density_percent;
  bool mixed;  // rows and columns from different grids: mostly unsolvable
};

class DifferentialTest : public testing::TestWithParam<BandCase> {};

TEST_P(DifferentialTest, FastSearchListsExactlyWhatTheWalkLists) {
  const BandCase& band = GetParam();
  int finished = 0;
  for (uint32_t seed = 1; seed <= kPuzzlesPerBand; ++seed) {
    TClueTexts puzzle = band.mixed ? MixedPuzzle(seed, band.density_percent)
                                   : RandomGridPuzzle(seed, band.density_percent);
    TReferenceListing reference = ReferenceListing(puzzle, kStepBudget);
    int64_t limit = kListEverySolution;
    if (!reference.finished) {
      limit = static_cast<int64_t>(reference.lines.size() / 11);
    } else {
      ++finished;
    }
    ASSERT_EQ(FastListing(puzzle, limit), reference.lines) << "seed " << seed;
  }
  RecordProperty("finished", finished);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, DifferentialTest,
    testing::Values(BandCase{"Sparse20", 20, false}, BandCase{"Light30", 30, false},
                    BandCase{"Even40", 40, false}, BandCase{"Half50", 50, false},
                    BandCase{"Full60", 60, false}, BandCase{"Dense70", 70, false},
                    BandCase{"Dense80", 80, false}, BandCase{"MixedSparse25", 25, true},
                    BandCase{"MixedHalf50", 50, true}, BandCase{"MixedDense75", 75, true}),
    CaseName());

// Puzzles at the edges of the clue syntax and the search: all equal under both.
struct EdgeCase {
  const char* name;
  TClueTexts puzzle;
};

class EdgeDifferentialTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeDifferentialTest, SameListing) {
  EXPECT_EQ(Listing(GetParam().puzzle), ReferenceListing(GetParam().puzzle).lines);
}

const std::vector<std::string> kZeros(10, "0");
const std::vector<std::string> kEmpty(10, "");
const std::vector<std::string> kTens(10, "10");
const std::vector<std::string> kFiveOnes(10, "1 1 1 1 1");

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeDifferentialTest,
    testing::Values(EdgeCase{"AllZeros", Puzzle(kZeros, kZeros)},
                    EdgeCase{"AllEmpty", Puzzle(kEmpty, kEmpty)},
                    EdgeCase{"TenEverywhere", Puzzle(kTens, kTens)},
                    EdgeCase{"TenAgainstNothing", Puzzle(kTens, kZeros)},
                    EdgeCase{"ZerosMovedToTheEnd",
                             Puzzle({"0 3", "3 0", "0", "", "0 0 1", "1 0 1", "2", "0", "0", "0"},
                                    {"1", "2", "3", "1", "1", "0", "0", "0", "0", "0"})},
                    EdgeCase{"NinesAndTens",
                             Puzzle(std::vector<std::string>(10, "9"),
                                    {"10", "10", "10", "10", "10", "10", "10", "10", "10", "0"})},
                    EdgeCase{"FiveFourTrailingZero",
                             Puzzle(std::vector<std::string>(10, "5 4 0"),
                                    {"10", "10", "10", "10", "10", "0", "10", "10", "10", "10"})},
                    EdgeCase{"Stripes", Puzzle(kFiveOnes, kFiveOnes)},
                    EdgeCase{"Unsolvable",
                             Puzzle({"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, kZeros)}),
    CaseName());

// The search can also start below rows already placed, which it then keeps.
TEST(DifferentialStartTest, SearchFromALowerRowKeepsTheRowsAbove) {
  TClueTexts puzzle = RandomGridPuzzle(7, 60);
  for (int placed = 1; placed <= kGridSize; ++placed) {
    std::vector<std::string> listings[2];
    for (int fast = 0; fast <= 1; ++fast) {
      ASSERT_EQ(LoadClues(ClueBoxes(puzzle)), std::nullopt);
      for (int r = 1; r <= placed; ++r) RowLines[r] = NextArrangement(RowClues[r], TLine{});
      SolutionCount = 0;
      TLineList listing;
      int64_t unlimited = INT64_MAX;
      fast ? (void)SolveFromRow(placed + 1, listing)
           : (void)ReferenceSolveFromRow(placed + 1, listing, unlimited);
      listings[fast] = listing.lines;
    }
    EXPECT_EQ(listings[1], listings[0]) << "rows placed: " << placed;
  }
}

}  // namespace
