// The progress of a long run on a terminal: one line on standard error, drawn again in place
// every so often once the run has taken a while, erased whenever anything else is written and
// for good when the run ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TProgressLine {
 public:
  /// Draws text() on `err` first `after` from now, then every `every`, on a thread of its own.
  TProgressLine(std::FILE* err, std::function<std::string()> text, std::chrono::milliseconds after,
                std::chrono::milliseconds every);
  ~TProgressLine();  // Stop()
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  /// Erases the line, and keeps it from being drawn until the lock goes: held while something
  /// else is written to either stream of the terminal.
  std::unique_lock<std::mutex> Quiet();

  /// Erases the line for good, before the program's own last messages.
  void Stop();

 private:
  void Erase();  // with mutex_ held

  std::FILE* err_;
  std::function<std::string()> text_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stopped_ = false;
  bool drawn_ = false;
  std::jthread thread_;  // last: started once the rest is ready
};
