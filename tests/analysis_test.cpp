// The author's check against the plain references: on seeded puzzles of many shapes, the
// verdict, the count and exactly which cells differ between solutions equal what the plain
// walk's full listing shows, cell by cell; line logic and probing settle exactly what the plain
// line-by-line logic settles; every step of line logic is one line's plain deduction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "grid_support.h"
#include "reference/line_arrangements.h"
#include "reference/plain_line_logic.h"
#include "reference/seeded_puzzles.h"
#include "solver/analysis/puzzle_check.h"
#include "test_support.h"

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

TPlainCell Plain(TCellSet cell) {
  return cell == kMayBeRun   ? TPlainCell::kRun
         : cell == kMayBeGap ? TPlainCell::kGap
                             : TPlainCell::kOpen;
}

std::vector<TPlainCell> Plain(const std::vector<TCellSet>& cells) {
  std::vector<TPlainCell> plain;
  for (TCellSet cell : cells) plain.push_back(Plain(cell));
  return plain;
}

// What the full listing shows: the cells every solution agrees on (kUnknown where two differ).
std::vector<TCellSet> AgreementOf(const std::vector<TGrid>& solutions) {
  std::vector<TCellSet> agreement = CellsOf(solutions.front());
  for (const TGrid& grid : solutions) {
    const std::vector<TCellSet> cells = CellsOf(grid);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] != agreement[i]) agreement[i] = kUnknown;
    }
  }
  return agreement;
}

bool AllKnown(const std::vector<TPlainCell>& cells) {
  return std::none_of(cells.begin(), cells.end(),
                      [](TPlainCell cell) { return cell == TPlainCell::kOpen; });
}

struct TBand {
  std::string name;
  int width;
  int height;
  int density_percent;
  bool mixed;  // rows and columns from different grids: mostly no solution
  uint64_t seeds;
  // Windows of this side in a grid of run cells (SeededWindowsGrid), whose solutions often fall
  // apart into parts; 0: seeded cells everywhere.
  int window_side = 0;
};

TPuzzle PuzzleOf(const TBand& band, uint64_t seed) {
  if (band.window_side > 0) {
    return SeededWindowsPuzzle(band.width, band.height, band.window_side, seed,
                               band.density_percent);
  }
  return band.mixed ? SeededMixedPuzzle(band.width, band.height, seed, band.density_percent)
                    : SeededGridPuzzle(band.width, band.height, seed, band.density_percent);
}

std::vector<TBand> Bands() {
  struct TShape {
    int width;
    int height;
    uint64_t seeds;
  };
  const TShape shapes[] = {{1, 6, 6},  {6, 1, 6},  {2, 5, 10}, {4, 4, 20},  {5, 5, 20}, {6, 4, 16},
                           {6, 6, 16}, {7, 5, 12}, {8, 8, 8},  {10, 10, 6}, {9, 12, 3}};
  struct TDensity {
    const char* name;
    int percent;
    bool mixed;
  };
  const TDensity densities[] = {{"Sparse30", 30, false},
                                {"Half50", 50, false},
                                {"Dense70", 70, false},
                                {"Mixed50", 50, true}};
  std::vector<TBand> bands;
  for (const TShape& shape : shapes) {
    for (const TDensity& density : densities) {
      bands.push_back({ShapeName(shape.width, shape.height) + density.name, shape.width,
                       shape.height, density.percent, density.mixed, shape.seeds});
    }
  }
  // Several loose windows, each a part of its own more often than not: 2 x 2 windows four to a
  // grid, 3 x 3 four and six, 4 x 4 four.
  bands.push_back({"11x11Windows2Half50", 11, 11, 50, false, 24, 2});
  bands.push_back({"14x14Windows3Sparse40", 14, 14, 40, false, 12, 3});
  bands.push_back({"20x14Windows3Half50", 20, 14, 50, false, 8, 3});
  bands.push_back({"16x16Windows4Half50", 16, 16, 50, false, 12, 4});
  return bands;
}

// ---- The check against the full listing

// The walk's budget in row placements (some tens of milliseconds): a puzzle with more solutions
// than it lists within it is left out.
constexpr int64_t kWalkSteps = 60000;

// The check's verdict, count, cells that differ and difficulty are what the full listing shows.
void ExpectTheListings(const TPuzzle& puzzle, const std::vector<TGrid>& every,
                       const TPuzzleCheck& check) {
  const TVerdict verdict = every.empty()       ? TVerdict::kNoSolution
                           : every.size() == 1 ? TVerdict::kUnique
                                               : TVerdict::kSeveral;
  ASSERT_EQ(check.verdict, verdict);
  EXPECT_EQ(check.count.found, every.size());
  EXPECT_EQ(check.count.end, TSearchEnd::kComplete);
  // The solutions shown are listed ones, and two shown differ.
  std::vector<std::vector<TCellSet>> listed;
  for (const TGrid& grid : every) listed.push_back(CellsOf(grid));
  EXPECT_EQ(check.solutions.size(), std::min<std::size_t>(every.size(), 2));
  for (const std::vector<TCellSet>& solution : check.solutions)
    EXPECT_NE(std::find(listed.begin(), listed.end(), solution), listed.end());
  if (check.solutions.size() == 2) {
    EXPECT_NE(check.solutions[0], check.solutions[1]);
  }

  if (verdict == TVerdict::kSeveral) {
    ASSERT_TRUE(check.agreement);
    const std::vector<TCellSet> agreement = AgreementOf(every);
    EXPECT_EQ(check.agreement->cells, agreement);
    EXPECT_EQ(check.agreement->differing,
              std::size_t(std::count(agreement.begin(), agreement.end(), kUnknown)));
  } else {
    EXPECT_FALSE(check.agreement);
  }

  // The difficulty is the least plain reasoning that settles the one solution.
  const TPlainLogic line_logic = PlainLineLogic(puzzle);
  const TPlainLogic probing = PlainProbing(puzzle, line_logic.cells);
  if (verdict == TVerdict::kUnique) {
    ASSERT_TRUE(check.difficulty);
    const TDifficulty difficulty = AllKnown(line_logic.cells) ? TDifficulty::kLineLogic
                                   : AllKnown(probing.cells)  ? TDifficulty::kProbing
                                                              : TDifficulty::kSearch;
    EXPECT_EQ(*check.difficulty, difficulty);
  } else {
    EXPECT_FALSE(check.difficulty);
  }
}

// Each way of asking about the cells that differ, held to the listing: on these small puzzles
// the default mostly asks each cell alone, so all at once is asked from the start too.
constexpr TCellQuestions kEveryWayOfAsking[] = {TCellQuestions::kAloneWhileQuick,
                                                TCellQuestions::kAllAtOnce, TCellQuestions::kAlone};

std::string NameOf(TCellQuestions asking) {
  return asking == TCellQuestions::kAloneWhileQuick ? "alone while quick"
         : asking == TCellQuestions::kAllAtOnce     ? "all at once"
                                                    : "alone";
}

class CheckAgainstListingTest : public testing::TestWithParam<TBand> {};

TEST_P(CheckAgainstListingTest, VerdictCountAndDifferingCellsAreTheListings) {
  int compared = 0;
  for (uint64_t seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = PuzzleOf(GetParam(), seed);
    SCOPED_TRACE(testing::PrintToString(puzzle));
    const TWalkListing listing = WalkListing(puzzle, kWalkSteps);
    if (!listing.finished) continue;
    ++compared;
    const std::vector<TGrid>& every = listing.grids;
    for (const TCellQuestions asking : kEveryWayOfAsking) {
      SCOPED_TRACE(NameOf(asking));
      TEngineFinder finder(puzzle);
      ExpectTheListings(puzzle, every,
                        CheckPuzzle(puzzle, finder, false, nullptr, nullptr, std::nullopt, asking));
    }
  }
  EXPECT_GT(compared, 0);
  RecordProperty("compared", compared);
}

INSTANTIATE_TEST_SUITE_P(Seeded, CheckAgainstListingTest, testing::ValuesIn(Bands()), CaseName());

// The engine's finder, with the stop signal raised once it has answered so many questions.
class TStopAfterQuestions final : public TSolutionFinder {
 public:
  TStopAfterQuestions(const TPuzzle& puzzle, int questions, TStopSignal& stop)
      : engine_(puzzle), left_(questions), stop_(stop) {}
  TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                       const TStopSignal* stop) override {
    TFoundSolutions found = engine_.Find(cells, most, stop);
    Asked();
    return found;
  }
  std::optional<TFoundSolutions> FindQuickly(const std::vector<TCellSet>& cells,
                                             const TStopSignal* stop) override {
    std::optional<TFoundSolutions> found = engine_.FindQuickly(cells, stop);
    if (found) Asked();
    return found;
  }
  std::optional<TFoundSolutions> FindDiffering(const std::vector<TCellSet>& cells,
                                               const std::vector<TCellSet>& from,
                                               const TStopSignal* stop) override {
    std::optional<TFoundSolutions> found = engine_.FindDiffering(cells, from, stop);
    Asked();
    return found;
  }

 private:
  void Asked() {
    if (--left_ == 0) stop_.Request();
  }
  TEngineFinder engine_;
  int left_;
  TStopSignal& stop_;
};

// Seeded 6 x 6 and 8 x 8 puzzles at half black with two solutions or more, each with the walk's
// listing of them, for the checks cut short or asked in turns.
struct TLoosePuzzle {
  uint64_t seed;
  TPuzzle puzzle;
  TWalkListing listing;
};

std::vector<TLoosePuzzle> LooseSmallPuzzles() {
  std::vector<TLoosePuzzle> loose;
  for (const TBand& band : {TBand{"", 6, 6, 50, false, 24}, TBand{"", 8, 8, 50, false, 16}}) {
    for (uint64_t seed = 1; seed <= band.seeds; ++seed) {
      const TPuzzle puzzle = PuzzleOf(band, seed);
      TWalkListing listing = WalkListing(puzzle, kWalkSteps);
      if (!listing.finished || listing.grids.size() < 2) continue;
      loose.push_back({seed, puzzle, std::move(listing)});
    }
  }
  return loose;
}

// Cut short after each number of questions, the cells marked as differing do differ and the
// others are the first solution's; once it finishes, they are the listing's.
TEST(CheckCutShortTest, CellsFoundSoFarDiffer) {
  int cut_short = 0;
  for (const auto& [seed, puzzle, listing] : LooseSmallPuzzles()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<TCellSet> agreement = AgreementOf(listing.grids);
    for (int questions = 1; questions <= 4; ++questions) {
      for (const TCellQuestions asking : kEveryWayOfAsking) {
        SCOPED_TRACE("questions " + std::to_string(questions) + ", " + NameOf(asking));
        TStopSignal stop;
        TStopAfterQuestions finder(puzzle, questions, stop);
        const TPuzzleCheck check =
            CheckPuzzle(puzzle, finder, false, &stop, nullptr, std::nullopt, asking);
        if (!check.agreement) continue;  // stopped before the cells
        const std::vector<TCellSet>& cells = check.agreement->cells;
        if (check.agreement->complete) {
          EXPECT_EQ(cells, agreement);
          continue;
        }
        ++cut_short;
        EXPECT_EQ(check.unanswered, TCheckPart::kCells);
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
          if (cells[cell] == kUnknown) {
            EXPECT_EQ(agreement[cell], kUnknown) << "cell " << cell;
          } else {
            EXPECT_EQ(cells[cell], check.solutions.front()[cell]) << "cell " << cell;
          }
        }
      }
    }
  }
  EXPECT_GT(cut_short, 0);
}

// The engine's finder, which answers the first so many questions at once (FindQuickly) and
// no later one, so that the cells are asked alone and then all at once.
class TQuickAtFirst final : public TSolutionFinder {
 public:
  TQuickAtFirst(const TPuzzle& puzzle, int quick) : engine_(puzzle), quick_left_(quick) {}
  TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                       const TStopSignal* stop) override {
    return engine_.Find(cells, most, stop);
  }
  std::optional<TFoundSolutions> FindQuickly(const std::vector<TCellSet>& cells,
                                             const TStopSignal* stop) override {
    if (quick_left_ == 0) return std::nullopt;
    --quick_left_;
    ++asked_alone;
    return engine_.Find(cells, 1, stop);
  }
  std::optional<TFoundSolutions> FindDiffering(const std::vector<TCellSet>& cells,
                                               const std::vector<TCellSet>& from,
                                               const TStopSignal* stop) override {
    ++asked_all;
    return engine_.FindDiffering(cells, from, stop);
  }
  int asked_alone = 0;
  int asked_all = 0;

 private:
  TEngineFinder engine_;
  int quick_left_;
};

// Asked alone for the first few cells and then all at once, the cells that differ are the
// listing's.
TEST(CheckSwitchTest, CellsAskedAloneThenAllAtOnceAreTheListings) {
  int switched = 0;
  for (const auto& [seed, puzzle, listing] : LooseSmallPuzzles()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int quick = 1; quick <= 3; ++quick) {
      SCOPED_TRACE("quick " + std::to_string(quick));
      TQuickAtFirst finder(puzzle, quick);
      const TPuzzleCheck check = CheckPuzzle(puzzle, finder, false);
      ASSERT_TRUE(check.agreement);
      EXPECT_EQ(check.agreement->cells, AgreementOf(listing.grids));
      switched += finder.asked_alone > 0 && finder.asked_all > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(switched, 0);
}

// ---- Line logic and probing against the plain line-by-line logic

class LogicAgainstPlainTest : public testing::TestWithParam<TBand> {};

TEST_P(LogicAgainstPlainTest, SettlesWhatThePlainLogicSettles) {
  for (uint64_t seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = PuzzleOf(GetParam(), seed);
    SCOPED_TRACE(testing::PrintToString(puzzle));
    const TLineLogic logic = SolveByLineLogic(puzzle, false);
    const TPlainLogic plain = PlainLineLogic(puzzle);
    ASSERT_EQ(logic.dead_end, plain.dead_end);
    if (plain.dead_end) continue;  // where a dead end is met first depends on the order
    ASSERT_EQ(Plain(logic.cells), plain.cells);
    EXPECT_EQ(logic.settled, KnownCells(logic.cells));

    const std::optional<TProbing> probing = ProbeToFixpoint(puzzle, logic.cells);
    ASSERT_TRUE(probing);
    const TPlainLogic plain_probing = PlainProbing(puzzle, plain.cells);
    ASSERT_EQ(probing->dead_end, plain_probing.dead_end);
    if (!plain_probing.dead_end) {
      EXPECT_EQ(Plain(probing->cells), plain_probing.cells);
    }
  }
}

// Replays the steps: each one settles exactly what the plain solving of its line settles from
// what the steps before it knew, and together they end where line logic ends.
TEST_P(LogicAgainstPlainTest, EveryStepIsOneLinesDeduction) {
  for (uint64_t seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = PuzzleOf(GetParam(), seed);
    const TLineLogic logic = SolveByLineLogic(puzzle, true);
    std::vector<TCellSet> cells(U(puzzle.width * puzzle.height), kUnknown);
    for (const TLineStep& step : logic.steps) {
      SCOPED_TRACE((step.column ? "column " : "row ") + std::to_string(step.line));
      const int length = step.column ? puzzle.height : puzzle.width;
      const TRuns& runs =
          step.column ? puzzle.columns[U(step.line - 1)] : puzzle.rows[U(step.line - 1)];
      const auto cell_of = [&](int i) {  // i from 1 along the line
        return step.column ? U((i - 1) * puzzle.width + step.line - 1)
                           : U((step.line - 1) * puzzle.width + i - 1);
      };
      // The plain deduction: what every agreeing arrangement gives each open cell.
      std::vector<int> runs_settled;
      std::vector<int> gaps_settled;
      std::vector<TLineCells> agreeing;
      for (const TLineCells& arrangement : LineArrangements(runs, length)) {
        bool agrees = true;
        for (int i = 1; i <= length; ++i) {
          const TCellSet cell = cells[cell_of(i)];
          if (cell != kUnknown && (cell == kMayBeRun) != arrangement[U(i - 1)]) agrees = false;
        }
        if (agrees) agreeing.push_back(arrangement);
      }
      ASSERT_EQ(step.dead_end, agreeing.empty());
      if (step.dead_end) break;
      for (int i = 1; i <= length; ++i) {
        if (cells[cell_of(i)] != kUnknown) continue;
        const auto run_at = [i](const TLineCells& arrangement) {
          return bool(arrangement[U(i - 1)]);
        };
        if (std::all_of(agreeing.begin(), agreeing.end(), run_at)) runs_settled.push_back(i);
        if (std::none_of(agreeing.begin(), agreeing.end(), run_at)) gaps_settled.push_back(i);
      }
      EXPECT_EQ(step.runs, runs_settled);
      EXPECT_EQ(step.gaps, gaps_settled);
      EXPECT_FALSE(step.runs.empty() && step.gaps.empty());
      for (int i : step.runs) cells[cell_of(i)] = kMayBeRun;
      for (int i : step.gaps) cells[cell_of(i)] = kMayBeGap;
    }
    if (!logic.dead_end) {
      EXPECT_EQ(cells, logic.cells);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeded, LogicAgainstPlainTest, testing::ValuesIn(Bands()), CaseName());

// ---- Drawn puzzles

// The puzzle whose clues a picture shows, one string a row: '#' for a run cell, '.' for a gap.
TPuzzle Drawn(const std::vector<std::string>& rows) {
  TGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int r = 1; r <= grid.Height(); ++r) {
    for (int c = 1; c <= grid.Width(); ++c) grid.SetRun(r, c, rows[U(r - 1)][U(c - 1)] == '#');
  }
  return CluesOf(grid);
}

struct TDrawnCase {
  std::string name;
  std::vector<std::string> picture;
  TVerdict verdict;
  std::optional<TDifficulty> difficulty;
  std::vector<std::string> agreement;  // with several solutions: '?' where they differ
};

class CheckDrawnTest : public testing::TestWithParam<TDrawnCase> {};

TEST_P(CheckDrawnTest, VerdictDifficultyAndDifferingCells) {
  const TPuzzle puzzle = Drawn(GetParam().picture);
  const std::optional<TPuzzleCheck> check = CheckPuzzle(puzzle, false);
  ASSERT_TRUE(check);
  EXPECT_EQ(check->verdict, GetParam().verdict);
  EXPECT_EQ(check->difficulty, GetParam().difficulty);
  if (!GetParam().agreement.empty()) {
    ASSERT_TRUE(check->agreement);
    std::vector<TCellSet> agreement;
    for (const std::string& row : GetParam().agreement) {
      for (char cell : row)
        agreement.push_back(cell == '#' ? kMayBeRun : cell == '.' ? kMayBeGap : kUnknown);
    }
    EXPECT_EQ(check->agreement->cells, agreement);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CheckDrawnTest,
    testing::Values(
        TDrawnCase{
            "LineLogic", {"###", "#.#", "###"}, TVerdict::kUnique, TDifficulty::kLineLogic, {}},
        // Line logic settles 7 cells; trying cells both ways does the rest.
        TDrawnCase{"Probing",
                   {"..#..", "###..", ".#.#.", "..##.", ".#..."},
                   TVerdict::kUnique,
                   TDifficulty::kProbing,
                   {}},
        // Line logic settles nothing and probing 9 cells: only a deeper search finds it.
        TDrawnCase{"Search",
                   {"..#..###", ".##....#", "...##.#.", ".#.##..#", ".##....#", "...#.#..",
                    "....##..", "##.#...."},
                   TVerdict::kUnique,
                   TDifficulty::kSearch,
                   {}},
        // The diagonal pair in the corner can be either diagonal; the rest is fixed.
        TDrawnCase{"LooseCorner",
                   {"#..##", ".#..#", "....#"},
                   TVerdict::kSeveral,
                   std::nullopt,
                   {"??.##", "??..#", "....#"}}),
    CaseName());

// ---- Many solutions

// Every clue "1" at n x n: n! solutions, every cell differs.
TEST(CheckManySolutionsTest, EveryCellOfAPermutationPuzzleDiffers) {
  for (int n : {2, 5, 9, 12}) {
    SCOPED_TRACE(n);
    const std::vector<TRuns> ones(U(n), TRuns{1});
    const TPuzzle puzzle{n, n, ones, ones};
    const std::optional<TPuzzleCheck> check = CheckPuzzle(puzzle, false);
    ASSERT_TRUE(check);
    TCount factorial = 1;
    for (int i = 2; i <= n; ++i) factorial *= i;
    EXPECT_EQ(check->verdict, TVerdict::kSeveral);
    EXPECT_EQ(check->count.found, factorial);
    ASSERT_TRUE(check->agreement);
    EXPECT_EQ(check->agreement->differing, U(n * n));
    // Solutions found along the way answer most cells: far fewer questions than cells.
    EXPECT_LT(check->agreement->questions, U(n * n));
  }
}

// ---- What a check tells as it goes

// Writes down what the check tells, in order; with `stop`, raises it once the cells are known.
class TRecordedProgress final : public TCheckProgress {
 public:
  explicit TRecordedProgress(TStopSignal* stop) : stop_(stop) {}

  void VerdictKnown(const TPuzzleCheck& check) override {
    told.push_back("verdict " + std::to_string(static_cast<int>(check.verdict)) + ", " +
                   std::to_string(check.solutions.size()) + " shown" +
                   (check.probing ? ", probing" : "") + (check.difficulty ? ", difficulty" : ""));
  }
  void LogicKnown(const TPuzzleCheck& check) override {
    told.push_back(std::string("logic") + (check.probing ? ", probing" : "") +
                   (check.difficulty ? ", difficulty" : ""));
  }
  void CellsKnown(const TPuzzleCheck& check) override {
    told.push_back("cells " + std::to_string(check.agreement->differing) + ", count " +
                   Decimal(check.count.found));
    if (stop_ != nullptr) stop_->Request();
  }

  std::vector<std::string> told;

 private:
  TStopSignal* stop_;
};

struct TProgressCase {
  std::string name;
  TPuzzle puzzle;
  bool stop_after_cells;
  std::vector<std::string> told;
  TCheckPart unanswered;  // where the check returned
};

class CheckProgressTest : public testing::TestWithParam<TProgressCase> {};

// The verdict comes first, before probing; then line logic and probing; then (with several
// solutions) the cells that differ, before the count: a front end shows each while the rest goes
// on, and may end the check there.
TEST_P(CheckProgressTest, TellsTheVerdictThenTheLogicThenTheCellsBeforeTheCount) {
  TStopSignal stop;
  TRecordedProgress progress(GetParam().stop_after_cells ? &stop : nullptr);
  const TPuzzleCheck check = CheckPuzzle(GetParam().puzzle, false, &stop, &progress);
  EXPECT_EQ(progress.told, GetParam().told);
  EXPECT_EQ(check.unanswered, GetParam().unanswered);
}

const std::vector<TRuns> kEightOnes(8, TRuns{1});

INSTANTIATE_TEST_SUITE_P(
    Puzzles, CheckProgressTest,
    testing::Values(TProgressCase{"NoSolution",
                                  TPuzzle{2, 2, {{2}, {}}, {{2}, {}}},
                                  false,
                                  {"verdict 0, 0 shown", "logic"},
                                  TCheckPart::kNone},
                    TProgressCase{"Unique",
                                  Drawn({"###", "#.#", "###"}),
                                  false,
                                  {"verdict 1, 1 shown", "logic, difficulty"},
                                  TCheckPart::kNone},
                    // Line logic leaves cells open: probing comes after
                    // the verdict.
                    TProgressCase{
                        "UniqueByProbing",
                        TPuzzle{5, 5, {{1}, {3}, {1, 1}, {2}, {1}}, {{1}, {2, 1}, {2, 1}, {2}, {}}},
                        false,
                        {"verdict 1, 1 shown", "logic, probing, difficulty"},
                        TCheckPart::kNone},
                    TProgressCase{"Several",
                                  TPuzzle{8, 8, kEightOnes, kEightOnes},
                                  false,
                                  {"verdict 2, 2 shown", "logic, probing", "cells 64, count 0"},
                                  TCheckPart::kNone},
                    TProgressCase{"StoppedOnceTheCellsAreKnown",
                                  TPuzzle{8, 8, kEightOnes, kEightOnes},
                                  true,
                                  {"verdict 2, 2 shown", "logic, probing", "cells 64, count 0"},
                                  TCheckPart::kCount}),
    CaseName());

// A stop raised before the check starts ends it before the verdict, with line logic (which takes
// no guessing) known.
TEST(CheckStopTest, StopsBeforeTheVerdict) {
  const std::vector<TRuns> ones(8, TRuns{1});
  const TPuzzle puzzle{8, 8, ones, ones};
  TStopSignal stop;
  stop.Request();
  const TPuzzleCheck check = CheckPuzzle(puzzle, false, &stop);
  EXPECT_EQ(check.unanswered, TCheckPart::kVerdict);
  EXPECT_EQ(check.line_logic.settled, 0u);
  EXPECT_TRUE(check.solutions.empty());
}

}  // namespace
