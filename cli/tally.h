// The figures of a run's progress line: files done and solutions found, the latter told by each
// job's search as it goes.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "puzzle/answer_words.h"
#include "solver/search/solve.h"

// What the progress line tells: files done and solutions found, the latter from each job's
// search as it goes.
class TTally {
 public:
  /// For `jobs` jobs; `shown` says whether a progress line shows it.
  TTally(std::size_t jobs, bool shown) : shown_(shown), current_(jobs) {}

  bool Shown() const { return shown_; }

  /// The job's file has found `solutions` so far.
  void Found(std::size_t job, std::uint64_t solutions) {
    current_[job].store(solutions, std::memory_order_relaxed);
  }
  /// The job's file is done, with `solutions` found in all.
  void FileDone(std::size_t job, const TCount& solutions) {
    std::lock_guard lock(mutex_);
    finished_ += solutions;
    ++files_done_;
    current_[job].store(0, std::memory_order_relaxed);
  }
  std::string Text(std::size_t files, std::chrono::steady_clock::time_point start) {
    std::lock_guard lock(mutex_);
    TCount solutions = finished_;
    for (const auto& found : current_) solutions += found.load(std::memory_order_relaxed);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return ProgressText(files_done_, files, solutions, elapsed.count());
  }

 private:
  const bool shown_;
  std::mutex mutex_;
  TCount finished_ = 0;
  std::size_t files_done_ = 0;
  std::vector<std::atomic<std::uint64_t>> current_;
};

// Passes each solution on to a listing, if any, and tells the tally how many it has seen.
class TTalliedSink final : public TSolutionSink {
 public:
  TTalliedSink(TSolutionSink* listing, TTally& tally, std::size_t job)
      : listing_(listing), tally_(tally), job_(job) {}

  bool Take(const TGrid& grid) override {
    if (++taken_ % 256 == 0) tally_.Found(job_, taken_);
    return listing_ == nullptr || listing_->Take(grid);
  }
  void CountedSoFar(const TCount& solutions) override {
    tally_.Found(job_, solutions > std::numeric_limits<std::uint64_t>::max()
                           ? std::numeric_limits<std::uint64_t>::max()
                           : static_cast<std::uint64_t>(solutions));
  }

 private:
  TSolutionSink* listing_;
  TTally& tally_;
  std::size_t job_;
  std::uint64_t taken_ = 0;
};
