// A check cut short at each of its parts says exactly what it found, in text and in JSON. The
// solutions come from a finder that tries every grid in order, so the report is the same on every
// run, and the stop is raised as a part is told, so no timing decides where the check ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "puzzle/check_words.h"
#include "solver/analysis/puzzle_check.h"
#include "test_support.h"

namespace {

TRuns RunsOf(const std::vector<bool>& cells) {
  TRuns runs;
  int length = 0;
  for (bool run : cells) {
    if (run) {
      ++length;
    } else if (length > 0) {
      runs.push_back(length);
      length = 0;
    }
  }
  if (length > 0) runs.push_back(length);
  return runs;
}

// Every grid of a small puzzle in turn, the grid read row by row as a number (cell 1 its
// highest bit, a run as 1).
class TEveryGridFinder final : public TSolutionFinder {
 public:
  explicit TEveryGridFinder(const TPuzzle& puzzle) : puzzle_(puzzle) {}

  TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                       const TStopSignal* stop) override {
    TFoundSolutions found;
    if (stop != nullptr && stop->Requested()) {
      found.stopped = true;
      return found;
    }
    const std::size_t count = cells.size();
    for (unsigned long long bits = 1ULL << count; bits-- > 0;) {
      std::vector<TCellSet> grid(count);
      for (std::size_t cell = 0; cell < count; ++cell)
        grid[cell] = (bits >> (count - 1 - cell)) & 1 ? kMayBeRun : kMayBeGap;
      if (!Agrees(grid, cells) || !Solves(grid)) continue;
      if (found.solutions.size() == most) return found;
      found.solutions.push_back(grid);
    }
    found.all = true;
    return found;
  }

 private:
  static bool Agrees(const std::vector<TCellSet>& grid, const std::vector<TCellSet>& cells) {
    for (std::size_t cell = 0; cell < grid.size(); ++cell)
      if ((grid[cell] & cells[cell]) == 0) return false;
    return true;
  }
  bool Solves(const std::vector<TCellSet>& grid) const {
    const auto at = [&](int row, int column) {
      return grid[static_cast<std::size_t>(row * puzzle_.width + column)] == kMayBeRun;
    };
    for (int row = 0; row < puzzle_.height; ++row) {
      std::vector<bool> line;
      for (int column = 0; column < puzzle_.width; ++column) line.push_back(at(row, column));
      if (RunsOf(line) != puzzle_.rows[static_cast<std::size_t>(row)]) return false;
    }
    for (int column = 0; column < puzzle_.width; ++column) {
      std::vector<bool> line;
      for (int row = 0; row < puzzle_.height; ++row) line.push_back(at(row, column));
      if (RunsOf(line) != puzzle_.columns[static_cast<std::size_t>(column)]) return false;
    }
    return true;
  }

  const TPuzzle& puzzle_;
};

// Raises the stop signal as the given part is told (kNone: never).
class TStopAt final : public TCheckProgress {
 public:
  TStopAt(TCheckPart part, TStopSignal& stop) : part_(part), stop_(stop) {}
  void VerdictKnown(const TPuzzleCheck&) override { StopAt(TCheckPart::kVerdict); }
  void LogicKnown(const TPuzzleCheck&) override { StopAt(TCheckPart::kLogic); }
  void CellsKnown(const TPuzzleCheck&) override { StopAt(TCheckPart::kCells); }

 private:
  void StopAt(TCheckPart told) {
    if (told == part_) stop_.Request();
  }
  TCheckPart part_;
  TStopSignal& stop_;
};

struct TPartCase {
  std::string name;
  bool stop_first;       // the stop is raised before the check starts
  TCheckPart stop_told;  // else as this part is told
  TCheckPart unanswered;
  std::string report;
  std::string stopped;  // JSON's "stopped"
};

class CheckPartsTest : public testing::TestWithParam<TPartCase> {};

// Every clue "1" at 3 x 3: six solutions, line logic and probing settle nothing, and the first
// two solutions differ in four cells, so five are still to be asked about.
const TPuzzle kOnes{3, 3, {{1}, {1}, {1}}, {{1}, {1}, {1}}};

const std::string kHead =
    "size: 3 x 3\n"
    "verdict: several solutions\n"
    "line logic: settles 0 of 9 cells\n";
const std::string kWholeCells =
    "probing: settles 0 of 9 cells\n"
    "cells that differ between solutions: 9 of 9\n"
    "# a run in every solution, . a gap in every solution, ? differs:\n"
    "  1\n1 ???\n  ???\n  ???\n"
    "two solutions that differ, side by side:\n"
    "  1       1\n"
    "1 #..   1 #..\n"
    "  .#.     ..#\n"
    "  ..#     .#.\n";

TEST_P(CheckPartsTest, SaysWhatItFoundWhereItWasCutShort) {
  TStopSignal stop;
  if (GetParam().stop_first) stop.Request();
  TStopAt progress(GetParam().stop_told, stop);
  TEveryGridFinder finder(kOnes);
  const TPuzzleCheck check = CheckPuzzle(kOnes, finder, false, &stop, &progress);
  EXPECT_EQ(check.unanswered, GetParam().unanswered);
  TLineList report;
  AppendCheckReport(kOnes, check, false, report);
  std::string text;
  for (const std::string& line : report.lines) text += line + "\n";
  EXPECT_EQ(text, GetParam().report);
  const nlohmann::json json = nlohmann::json::parse(CheckJson(
      kOnes, "ones.non", check, false, CheckStopReason(check, TStopReason::kTimeout, false)));
  EXPECT_EQ(json.at("stopped").is_null() ? "null" : json.at("stopped").get<std::string>(),
            GetParam().stopped);
  EXPECT_EQ(json.at("complete"), GetParam().stopped == "null");
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CheckPartsTest,
    testing::Values(
        TPartCase{"BeforeTheVerdict", true, TCheckPart::kNone, TCheckPart::kVerdict,
                  "size: 3 x 3\nverdict: not decided\n", "timeout"},
        TPartCase{"InProbing", false, TCheckPart::kVerdict, TCheckPart::kLogic,
                  kHead + "probing: not finished\n", "timeout"},
        // The cells the first two solutions show to differ, the others as the first has them.
        TPartCase{"InTheCells", false, TCheckPart::kLogic, TCheckPart::kCells,
                  kHead +
                      "probing: settles 0 of 9 cells\n"
                      "cells that differ between solutions: at least 4 of 9 (not finished: more "
                      "may differ)\n"
                      "? differs; # and . are the first solution's, not yet known for every one:\n"
                      "  1\n1 #..\n  .??\n  .??\n"
                      "two solutions that differ, side by side:\n"
                      "  1       1\n"
                      "1 #..   1 #..\n"
                      "  .#.     ..#\n"
                      "  ..#     .#.\n",
                  "timeout"},
        TPartCase{"InTheCount", false, TCheckPart::kCells, TCheckPart::kCount,
                  kHead + kWholeCells + "count: at least 2 solutions (not finished)\n", "timeout"},
        TPartCase{"Whole", false, TCheckPart::kNone, TCheckPart::kNone,
                  kHead + kWholeCells + "count: 6 solutions\n", "null"}),
    CaseName());

}  // namespace
