#include "go_command/check_thread.h"

#include <mutex>
#include <utility>

#include "go_command/left_running.h"
#include "puzzle/check_words.h"
#include "solver/analysis/puzzle_check.h"
#include "solver/values/stop_signal.h"

struct TCheckThread::TRun {
  TStopSignal stop;
  mutable std::mutex mutex;  // guards news
  TCheckNews news;
};

namespace {

// The report's lines joined by '\n'.
class TReportText final : public TSolutionListing {
 public:
  void Clear() override { text.clear(); }
  void Append(std::string_view line) override {
    if (!first_) text.push_back('\n');
    text.append(line);
    first_ = false;
  }

  std::string text;

 private:
  bool first_ = true;
};

std::string Report(const TPuzzle& puzzle, const TPuzzleCheck& check) {
  TReportText report;
  AppendCheckReport(puzzle, check, false, report);
  return std::move(report.text);
}

// Tells the run each part of the report as the check finds it. Before the count ends, the
// report says what is known of it: at least the two solutions found.
class TReportParts final : public TCheckProgress {
 public:
  TReportParts(const TPuzzle& puzzle, TCheckThread::TRun& run) : puzzle_(puzzle), run_(run) {}

  void VerdictKnown(const TPuzzleCheck& check) override { Tell(check, false); }
  void CellsKnown(const TPuzzleCheck& check) override { Tell(check, false); }

  void Tell(const TPuzzleCheck& check, bool whole) {
    std::string report;
    if (whole || check.verdict != TVerdict::kSeveral) {
      report = Report(puzzle_, check);
    } else {
      TPuzzleCheck so_far = check;
      so_far.count = {TCount(check.solutions.size()), 0, TSearchEnd::kReachedMax};
      report = Report(puzzle_, so_far);
    }
    const std::lock_guard lock(run_.mutex);
    run_.news.report = std::move(report);
    if (check.agreement) run_.news.cells = check.agreement->cells;
    run_.news.whole = whole;
    ++run_.news.part;
  }

 private:
  const TPuzzle& puzzle_;
  TCheckThread::TRun& run_;
};

}  // namespace

void TCheckThread::Start(TPuzzle puzzle) {
  Stop();
  run_ = std::make_shared<TRun>();
  thread_ = std::thread([run = run_, puzzle = std::move(puzzle)] {
    TReportParts parts(puzzle, *run);
    const std::optional<TPuzzleCheck> check = CheckPuzzle(puzzle, false, &run->stop, &parts);
    if (check) parts.Tell(*check, true);
  });
}

void TCheckThread::Stop() {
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
