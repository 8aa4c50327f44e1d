#include "cli/suggest_report.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "puzzle/suggestion_words.h"
#include "solver/repair/suggest_fixes.h"
#include "solver/values/stop_timer.h"

bool AppendSuggestions(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                       std::string_view file, bool json, std::chrono::milliseconds budget,
                       TSolutionListing& listing, const TStopSignal* stop) {
  // The budget covers finding the first solution too; the timer stops a question that would
  // go past it.
  const auto start = std::chrono::steady_clock::now();
  TStopSignal time_up(stop);
  TStopTimer timer(time_up);
  timer.Start(std::chrono::duration<double>(budget).count());
  const TStartingDesign starting = StartingDesign(puzzle, goal, &time_up, stop);
  if (starting.end == TStartingDesignEnd::kStopped) return false;
  if (starting.end != TStartingDesignEnd::kFound) {
    // No design to start from (within the budget).
    const bool out_of_time = starting.end == TStartingDesignEnd::kOutOfTime;
    if (json) {
      using ordered = nlohmann::ordered_json;
      ordered object{{"file", std::string(file)},
                     {"width", puzzle.width},
                     {"height", puzzle.height},
                     {"design", nullptr},
                     {"suggestions", ordered::array()}};
      if (out_of_time) object["out_of_time"] = true;
      listing.Append(object.dump(-1, ' ', false, ordered::error_handler_t::replace));
    } else {
      listing.Append(out_of_time ? "the time was up before the first solution of the clues was "
                                   "found: no design to change"
                                 : "the clues have no solution and the file no goal: no design "
                                   "to change");
    }
    return true;
  }
  const TDesign& design = starting.design;
  const TDesignSource source =
      starting.from_goal ? TDesignSource::kGoal : TDesignSource::kFirstSolution;
  const bool fits = PuzzleOfDesign(design) == puzzle;
  TRepairBudget repair_budget;
  repair_budget.time = BudgetLeft(budget, start);
  repair_budget.time_up = &time_up;
  const std::optional<TRepair> repair = SuggestFixes(design, repair_budget, stop);
  if (!repair) return false;
  if (json) {
    listing.Append(SuggestionJson(file, design, source, fits, *repair));
  } else {
    AppendSuggestionReport(design, source, fits, *repair, budget, listing);
  }
  return true;
}
