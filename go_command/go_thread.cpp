#include "go_command/go_thread.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "go_command/go_command.h"
#include "go_command/left_running.h"
#include "puzzle/listing.h"
#include "puzzle/listing_words.h"
#include "solver/search/solve.h"
#include "solver/values/stop_signal.h"

// Shared by the search's thread and the window's thread, and kept by whichever is last: a
// search left running (Stop) writes only here.
struct TGoThread::TRun {
  TStopSignal stop;
  std::mutex mutex;  // guards what follows
  // The listing as one text, lines joined by '\n', ready to be put into the listing box in one
  // go: adding a long listing to a QPlainTextEdit line by line is far slower.
  std::string text;
  bool empty = true;     // no line yet (an empty first line still counts)
  std::size_t told = 0;  // how much of text News has handed on
  int64_t listed = 0;
  TCount at_least = 0;    // told by the count past the listing; 0 before
  bool streams = false;   // News hands on text: a puzzle's search
  bool finished = false;  // the search ended by itself, and done was called
  bool left = false;      // Stop gave up on it: done is no longer called
};

namespace {

// The listing kept in the run's text.
class TRunListing final : public TSolutionListing {
 public:
  explicit TRunListing(TGoThread::TRun& run) : run_(run) {}

  void Clear() override {
    const std::lock_guard lock(run_.mutex);
    run_.text.clear();
    run_.empty = true;
    run_.told = 0;
  }

  void Append(std::string_view line) override {
    const std::lock_guard lock(run_.mutex);
    if (!run_.empty) run_.text.push_back('\n');
    run_.text.append(line);
    run_.empty = false;
  }

  // A solution in one piece, so that News never hands on half of one.
  void AppendLines(std::string_view text) override {
    if (text.empty()) return;
    if (text.ends_with('\n')) text.remove_suffix(1);
    const std::lock_guard lock(run_.mutex);
    if (!run_.empty) run_.text.push_back('\n');
    run_.text.append(text);
    run_.empty = false;
  }

 private:
  TGoThread::TRun& run_;
};

// Writes each solution to the listing as nonolist-cli words it, and keeps count of what the
// run has listed and what a count past the listing tells.
class TReportingSink final : public TSolutionSink {
 public:
  TReportingSink(TGoThread::TRun& run, TSolutionListing& listing) : run_(run), writer_(listing) {}

  bool Take(const TGrid& grid) override {
    const bool taken = writer_.Take(grid);
    const std::lock_guard lock(run_.mutex);
    ++run_.listed;
    return taken;
  }

  // A count that starts over tells smaller numbers again: the most told stands.
  void CountedSoFar(const TCount& solutions) override {
    const std::lock_guard lock(run_.mutex);
    if (solutions > run_.at_least) run_.at_least = solutions;
  }

 private:
  TGoThread::TRun& run_;
  TListingWriter writer_;
};

}  // namespace

void TGoThread::Start(std::vector<TComponent> components, int64_t listed_limit, TListingDone done) {
  Run(
      [components = std::move(components), listed_limit](TRun& run) {
        TRunListing listing(run);
        return RunGoCommand(components, listing, listed_limit, &run.stop);
      },
      std::move(done), false);
}

void TGoThread::StartPuzzle(TPuzzle puzzle, int64_t listed_limit, TListingDone done) {
  Run(
      [puzzle = std::move(puzzle), listed_limit](TRun& run) {
        // ListPuzzle's listing, in two steps so that solutions show as they are found: asked
        // for a total beside a bounded listing, the core counts before it lists. The lines are
        // the same: the listed solutions, then how many were left out and the total.
        TRunListing listing(run);
        TReportingSink sink(run, listing);
        const TCount listed = listed_limit;
        TSearchOutcome outcome = SolvePuzzle(puzzle, sink, {listed, listed + 1}, &run.stop);
        if (outcome.end == TSearchEnd::kReachedMax) {
          sink.CountedSoFar(outcome.found);
          const TSearchOutcome count = SolvePuzzle(puzzle, sink, {TCount{0}, {}}, &run.stop);
          outcome = {count.found, outcome.listed, count.end};
        }
        if (outcome.end == TSearchEnd::kStopped) return false;
        AppendListingEnd(listing, outcome);
        return true;
      },
      std::move(done), true);
}

void TGoThread::Run(TListWork list, TListingDone done, bool may_leave_running) {
  Stop();
  run_ = std::make_shared<TRun>();
  run_->streams = may_leave_running;
  may_leave_running_ = may_leave_running;
  thread_ = std::thread([run = run_, list = std::move(list), done = std::move(done)] {
    const bool finished = list(*run);
    const std::lock_guard lock(run->mutex);
    // Under the lock, so that once Stop has given up on the run, done is never called.
    if (finished && !run->left) {
      run->finished = true;
      done(std::move(run->text));
    }
  });
}

bool TGoThread::Stop() {
  if (!thread_.joinable()) return false;
  run_->stop.Request();
  bool cut_short = false;
  {
    const std::lock_guard lock(run_->mutex);
    cut_short = !run_->finished && !run_->left;
    run_->left = true;
  }
  if (may_leave_running_) {
    // The thread holds its own share of the run and its own puzzle: it may end whenever.
    LeaveRunning(std::move(thread_));
  } else {
    thread_.join();
  }
  run_.reset();
  return cut_short;
}

void TGoThread::Join() {
  if (thread_.joinable()) thread_.join();
}

TSearchNews TGoThread::News() {
  TSearchNews news;
  if (run_ == nullptr) return news;
  const std::lock_guard lock(run_->mutex);
  if (!run_->streams || run_->left) return news;
  news.streams = true;
  news.listed = run_->listed;
  if (run_->at_least > 0) news.at_least = Decimal(run_->at_least);
  if (run_->told < run_->text.size()) {
    news.lines.assign(run_->text, run_->told);
    news.lines.push_back('\n');  // the last line is whole: a solution goes in as one text
    run_->told = run_->text.size() + 1;
  }
  return news;
}
