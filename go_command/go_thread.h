// The GO command on a thread of its own, so that the window stays live however long a search
// takes. One search at a time: the 10 x 10 puzzle state it works on is the module's. Puzzles of
// other sizes, and those opened from files, go to the core as values.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "go_command/read_clues.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

class TSolutionListing;

class TGoThread {
 public:
  using TListingDone = std::function<void(std::string listing)>;

  TGoThread() = default;
  TGoThread(const TGoThread&) = delete;
  TGoThread& operator=(const TGoThread&) = delete;
  ~TGoThread() { Stop(); }

  /// Stops the running search, if any, then runs the GO command on components on a new thread.
  /// Unless stopped, it ends by calling done there with the whole listing, lines joined by '\n'.
  void Start(std::vector<TComponent> components, int64_t listed_limit, TListingDone done);

  /// As Start, for a puzzle of any size: lists its first listed_limit solutions, then how many
  /// were left out and the closing line, as nonolist-cli words them. Expects IsSolvable(puzzle).
  void StartPuzzle(TPuzzle puzzle, int64_t listed_limit, TListingDone done);

  /// Raises the running search's stop and waits for its thread, which ends at once. Returns
  /// true when the search was cut short, false when none ran or it had already finished.
  bool Stop();

  /// Waits for the thread of a search that has called done.
  void Join();

 private:
  // Runs list on a new thread; it returns false when the stop cut it short.
  using TListWork = std::function<bool(TSolutionListing& listing, const TStopSignal* stop)>;
  void Run(TListWork list, TListingDone done);

  std::thread thread_;
  std::unique_ptr<TStopSignal> stop_;  // one for each search: a raised signal stays raised
  bool finished_ = false;              // written by the thread, read once it is joined
};
