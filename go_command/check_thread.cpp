#include "go_command/check_thread.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string_view>
#include <utility>

#include "go_command/left_running.h"
#include "puzzle/answer_words.h"
#include "puzzle/check_words.h"
#include "puzzle/suggestion_words.h"
#include "solver/analysis/puzzle_check.h"
#include "solver/repair/design.h"
#include "solver/repair/starting_design.h"
#include "solver/repair/suggest_fixes.h"
#include "solver/values/stop_signal.h"
#include "solver/values/stop_timer.h"

struct TCheckThread::TRun {
  TStopSignal stop;
  mutable std::mutex mutex;  // guards news
  TCheckNews news;
};

namespace {

// The report's lines joined by '\n' in the run's news; each part appended counts as news.
class TReportText final : public TSolutionListing {
 public:
  explicit TReportText(TCheckThread::TRun& run) : run_(run) {}

  void Clear() override {
    const std::lock_guard lock(run_.mutex);
    run_.news.report.clear();
  }
  void Append(std::string_view line) override {
    const std::lock_guard lock(run_.mutex);
    if (!first_) run_.news.report.push_back('\n');
    run_.news.report.append(line);
    first_ = false;
  }

  // A part told: it shows as one piece, with the cells that differ when it holds them.
  void PartTold(const TPuzzleCheck* check, bool whole) {
    const std::lock_guard lock(run_.mutex);
    if (check != nullptr && check->agreement) run_.news.cells = check->agreement->cells;
    run_.news.whole = whole;
    ++run_.news.part;
  }

 private:
  TCheckThread::TRun& run_;
  bool first_ = true;
};

// Writes each part of the report as nonolist-cli --check does, as the check tells it.
class TReportParts final : public TCheckProgress {
 public:
  TReportParts(const TPuzzle& puzzle, const TGoalCheck* goal, TReportText& report)
      : puzzle_(puzzle), goal_(goal), report_(report) {}

  void VerdictKnown(const TPuzzleCheck& check) override {
    AppendCheckVerdict(check, report_, goal_);
    report_.PartTold(&check, false);
  }
  void LogicKnown(const TPuzzleCheck& check) override {
    AppendCheckLogic(check, report_);
    report_.PartTold(&check, false);
  }
  void CellsKnown(const TPuzzleCheck& check) override {
    AppendCheckCells(puzzle_, check, report_, goal_);
    report_.PartTold(&check, false);
  }

 private:
  const TPuzzle& puzzle_;
  const TGoalCheck* goal_;  // the file's, or nothing
  TReportText& report_;
};

}  // namespace

void TCheckThread::StartSuggest(TPuzzle puzzle, std::optional<std::vector<bool>> goal) {
  Leave();
  run_ = std::make_shared<TRun>();
  thread_ = std::thread([run = run_, puzzle = std::move(puzzle), goal = std::move(goal)] {
    TReportText report(*run);
    // As nonolist-cli --suggest words it: the design is the file's goal or, without one, the
    // clues' first solution, and the budget covers finding it too.
    const auto start = std::chrono::steady_clock::now();
    TStopSignal time_up(&run->stop);
    TStopTimer timer(time_up);
    timer.Start(std::chrono::duration<double>(kSuggestBudget).count());
    const auto suggest = [&] {
      const TStartingDesign starting = StartingDesign(puzzle, goal, &time_up, &run->stop);
      switch (starting.end) {
        case TStartingDesignEnd::kFound:
          break;
        case TStartingDesignEnd::kStopped:
          report.Append(CheckStoppedLine(TStopReason::kInterrupt, ""));
          return;
        case TStartingDesignEnd::kOutOfTime:
          report.Append(
              "the time was up before the first solution of the clues was found: no design to "
              "change");
          return;
        case TStartingDesignEnd::kNoSolution:
          report.Append("the clues have no solution and the file no goal: no design to change");
          return;
      }
      const TDesign& design = starting.design;
      const TDesignSource source =
          starting.from_goal ? TDesignSource::kGoal : TDesignSource::kFirstSolution;
      const bool fits = PuzzleOfDesign(design) == puzzle;
      TRepairBudget budget;
      budget.time = BudgetLeft(kSuggestBudget, start);
      budget.time_up = &time_up;
      const std::optional<TRepair> repair = SuggestFixes(design, budget, &run->stop);
      if (repair)
        AppendSuggestionReport(design, source, fits, *repair, kSuggestBudget, report);
      else
        report.Append(CheckStoppedLine(TStopReason::kInterrupt, ""));
    };
    suggest();
    report.PartTold(nullptr, true);
  });
}

void TCheckThread::Start(TPuzzle puzzle, std::optional<std::vector<bool>> goal) {
  Leave();
  run_ = std::make_shared<TRun>();
  thread_ = std::thread([run = run_, puzzle = std::move(puzzle), goal = std::move(goal)] {
    TReportText report(*run);
    AppendCheckHeading(puzzle, report);
    report.PartTold(nullptr, false);
    std::optional<TGoalCheck> goal_check;
    if (goal) goal_check = CheckGoal(puzzle, *goal);
    const TGoalCheck* held = goal_check ? &*goal_check : nullptr;
    TReportParts parts(puzzle, held, report);
    const TPuzzleCheck check = CheckPuzzle(puzzle, false, &run->stop, &parts);
    // The part a stop cut short, with what it found, and why it stopped; else the count.
    AppendCheckLastPart(puzzle, check, report, held);
    if (check.unanswered != TCheckPart::kNone)
      report.Append(CheckStoppedLine(TStopReason::kInterrupt, ""));
    report.PartTold(&check, true);
  });
}

void TCheckThread::Stop() {
  if (run_ != nullptr) run_->stop.Request();
}

void TCheckThread::Leave() {
  if (!thread_.joinable()) return;
  run_->stop.Request();
  // The thread holds its own share of the run and its own puzzle: it may end whenever.
  LeaveRunning(std::move(thread_));
  run_.reset();
}

TCheckNews TCheckThread::News() const {
  if (run_ == nullptr) return {};
  const std::lock_guard lock(run_->mutex);
  return run_->news;
}
