// A search and the thread that writes its listing, each kept on a processor of its own. Left to
// itself, the scheduler often puts the two on one processor, or moves one onto the other's, the
// two then taking turns while another processor stays idle: in about half of the runs on two
// processors, a listing took as long as on one.
#pragma once

#include <sched.h>

#include <thread>

class TProcessorSplit {
 public:
  /// Keeps the calling thread on the processor it runs on, where the process may also run on
  /// others; else changes nothing.
  TProcessorSplit();
  /// The calling thread (the one that made the split) may again run wherever it could before.
  ~TProcessorSplit();
  TProcessorSplit(const TProcessorSplit&) = delete;
  TProcessorSplit& operator=(const TProcessorSplit&) = delete;

  /// Keeps `thread` off the caller's processor, on any other the process may run on.
  void KeepOff(std::thread& thread) const;

 private:
  bool split_ = false;
  cpu_set_t before_{};  // where the caller could run
  cpu_set_t others_{};  // the same without the caller's processor
};
