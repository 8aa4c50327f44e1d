// A time budget for any front end that has threads (the page's build has none): raises a stop
// signal once a time has passed, from a thread of its own, unless it is destroyed first. A check
// whose budget spares its verdict starts the timer when told the verdict (puzzle_check.h).
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "solver/values/stop_signal.h"

class TStopTimer {
 public:
  explicit TStopTimer(TStopSignal& signal) : signal_(signal) {}
  ~TStopTimer() {
    {
      std::lock_guard lock(mutex_);
      cancelled_ = true;
    }
    woken_.notify_all();
  }  // the thread is joined after it has heard
  TStopTimer(const TStopTimer&) = delete;
  TStopTimer& operator=(const TStopTimer&) = delete;

  /// Raises the signal `seconds` from now (more than 0); a timer starts once, later calls do
  /// nothing.
  void Start(double seconds) {
    if (thread_.joinable()) return;
    // Clamped to about a century, so that the time point cannot overflow.
    const auto budget = std::chrono::duration<double>(std::min(seconds, 3.0e9));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget);
    thread_ = std::jthread([this, deadline] {
      std::unique_lock lock(mutex_);
      if (!woken_.wait_until(lock, deadline, [this] { return cancelled_; })) signal_.Request();
    });
  }

 private:
  TStopSignal& signal_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool cancelled_ = false;
  std::jthread thread_;  // last: joined before the rest goes
};
