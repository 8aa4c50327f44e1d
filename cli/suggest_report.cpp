#include "cli/suggest_report.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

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

// Raises its signal once `budget` has passed, unless it is ended first: the time up for a
// question that would go past the search's own deadline.
class TTimer {
 public:
  TTimer(std::chrono::milliseconds budget, const TStopSignal* outer)
      : time_up_(outer), thread_([this, budget] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!ended_.wait_for(lock, budget, [this] { return done_; })) time_up_.Request();
        }) {}
  ~TTimer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
  }
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  const TStopSignal* TimeUp() const { return &time_up_; }

 private:
  TStopSignal time_up_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::jthread thread_;  // last: it starts once the rest is made, and is joined first
};

}  // namespace

bool AppendSuggestions(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                       std::string_view file, bool json, std::chrono::milliseconds budget,
                       TSolutionListing& listing, const TStopSignal* stop) {
  // The budget covers finding the first solution too; the timer stops a question that would
  // go past it.
  const auto start = std::chrono::steady_clock::now();
  const TTimer timer(budget, stop);
  TDesign design{puzzle.width, puzzle.height, {}};
  TDesignSource source = TDesignSource::kGoal;
  if (goal) {
    for (bool run : *goal) design.cells.push_back(run ? kMayBeRun : kMayBeGap);
  } else {
    source = TDesignSource::kFirstSolution;
    TFirstSolution first;
    const TSearchOutcome outcome = SolvePuzzle(puzzle, first, TSearchLimits{1, 1}, timer.TimeUp());
    if (stop != nullptr && stop->Requested()) return false;
    if (outcome.end == TSearchEnd::kStopped) {
      // No design to start from within the budget.
      if (json) {
        using ordered = nlohmann::ordered_json;
        listing.Append(ordered{
            {"file", std::string(file)},
            {"width", puzzle.width},
            {"height", puzzle.height},
            {"design", nullptr},
            {"suggestions", ordered::array()},
            {"out_of_time",
             true}}.dump(-1, ' ', false, ordered::error_handler_t::replace));
      } else {
        listing.Append(
            "the time was up before the first solution of the clues was found: no "
            "design to change");
      }
      return true;
    }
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
  repair_budget.time = std::max(std::chrono::milliseconds(0),
                                budget - std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start));
  repair_budget.time_up = timer.TimeUp();
  const std::optional<TRepair> repair = SuggestFixes(design, repair_budget, stop);
  if (!repair) return false;
  if (json) {
    listing.Append(SuggestionJson(file, design, source, fits, *repair));
  } else {
    AppendSuggestionReport(design, source, fits, *repair, budget, listing);
  }
  return true;
}
