#include "cli/suggest_report.h"

#include <nlohmann/json.hpp>

#include "puzzle/suggestion_words.h"
#include "solver/search/solve.h"

namespace {

// Keeps the first solution it is given.
class TFirstSolution final : public TSolutionSink {
 public:
  bool Take(const TGrid& grid) override {
    for (int row = 1; row <= grid.Height(); ++row) {
      for (int column = 1; column <= grid.Width(); ++column)
        cells.push_back(grid.IsRun(row, column) ? kMayBeRun : kMayBeGap);
    }
    return true;
  }

  std::vector<TCellSet> cells;
};

}  // namespace

bool AppendSuggestions(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                       std::string_view file, bool json, std::chrono::milliseconds budget,
                       TSolutionListing& listing, const TStopSignal* stop) {
  TDesign design{puzzle.width, puzzle.height, {}};
  TDesignSource source = TDesignSource::kGoal;
  if (goal) {
    for (bool run : *goal) design.cells.push_back(run ? kMayBeRun : kMayBeGap);
  } else {
    source = TDesignSource::kFirstSolution;
    TFirstSolution first;
    const TSearchOutcome outcome = SolvePuzzle(puzzle, first, TSearchLimits{1, 1}, stop);
    if (outcome.end == TSearchEnd::kStopped) return false;
    if (first.cells.empty()) {
      // No design to start from.
      if (json) {
        using ordered = nlohmann::ordered_json;
        listing.Append(ordered{{"file", std::string(file)},
                               {"width", puzzle.width},
                               {"height", puzzle.height},
                               {"design", nullptr},
                               {"suggestions", ordered::array()}}
                           .dump(-1, ' ', false, ordered::error_handler_t::replace));
      } else {
        listing.Append("the clues have no solution and the file no goal: no design to change");
      }
      return true;
    }
    design.cells = std::move(first.cells);
  }
  const bool fits = PuzzleOfDesign(design) == puzzle;
  TRepairBudget repair_budget;
  repair_budget.time = budget;
  const std::optional<TRepair> repair = SuggestFixes(design, repair_budget, stop);
  if (!repair) return false;
  if (json) {
    listing.Append(SuggestionJson(file, design, source, fits, *repair));
  } else {
    AppendSuggestionReport(design, source, fits, *repair, budget, listing);
  }
  return true;
}
