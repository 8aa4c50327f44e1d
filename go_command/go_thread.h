// The GO command on a thread of its own, so that the window stays live however long a search
// takes. One search at a time: the 10 x 10 puzzle state it works on is the module's. Puzzles of
// other sizes, and those opened from files, go to the core as values; their searches tell what
// they have found as they go (News), and a stopped one is left to end on its own rather than
// waited for, so that a window closes at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "go_command/read_clues.h"
#include "solver/values/puzzle.h"

// What a running search has found since it was last asked.
struct TSearchNews {
  std::string lines;     // the listing's new lines, each followed by '\n' (UTF-8)
  int64_t listed = 0;    // solutions listed so far in all
  std::string at_least;  // while counting past the listing: at least this many (decimal), or ""
  bool streams = false;  // the search tells what it lists as it goes (a puzzle's, not 10 x 10's)
};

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
  /// What it lists can be taken as it comes (News).
  void StartPuzzle(TPuzzle puzzle, int64_t listed_limit, TListingDone done);

  /// Raises the running search's stop. The 10 x 10 search (which ends at once) is waited for; a
  /// puzzle's search is left to end on its own thread, and done is never called for it. Returns
  /// true when the search was cut short, false when none ran or it had already finished.
  bool Stop();

  /// Waits for the thread of a search that has called done.
  void Join();

  /// What the running puzzle's search has listed and counted since the last call; nothing new
  /// for the 10 x 10 search, which gives its listing whole.
  TSearchNews News();

  struct TRun;  // what a search's thread and the window share (go_thread.cpp)

 private:
  // Runs list on a new thread; it returns false when the stop cut it short.
  using TListWork = std::function<bool(TRun& run)>;
  void Run(TListWork list, TListingDone done, bool may_leave_running);

  std::thread thread_;
  std::shared_ptr<TRun> run_;       // one for each search: a raised stop stays raised
  bool may_leave_running_ = false;  // the running search holds nothing of the module's
};
