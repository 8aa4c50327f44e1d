// An author's check of a puzzle (the report of nonolist-cli --check) on a thread of its own,
// told part by part as it is found (solver/analysis/puzzle_check.h): the verdict, how far
// reasoning gets, the cells that differ, then the count. It has no time budget: the caller stops
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"

// What the running check has found so far.
struct TCheckNews {
  std::string report;           // as far as it is known, lines joined by '\n'; "" before
  std::vector<TCellSet> cells;  // with several solutions, once known: each cell's values
  bool whole = false;           // the report is the whole one: the check has ended
  uint64_t part = 0;            // counts the parts told: a new part, a new number
};

class TCheckThread {
 public:
  TCheckThread() = default;
  TCheckThread(const TCheckThread&) = delete;
  TCheckThread& operator=(const TCheckThread&) = delete;
  ~TCheckThread() { Leave(); }

  /// Leaves the running check, if any, and checks the puzzle; with the goal of its file (row by
  /// row, true for a run), as nonolist-cli --check does for that file. Expects IsSolvable(puzzle).
  void Start(TPuzzle puzzle, std::optional<std::vector<bool>> goal = std::nullopt);

  /// Leaves the running check, if any, and suggests the fixes nonolist-cli --suggest gives for
  /// the design that is the goal, or without one the clues' first solution, within its budget
  /// of 10 s; told whole at the end. Expects IsSolvable(puzzle).
  void StartSuggest(TPuzzle puzzle, std::optional<std::vector<bool>> goal = std::nullopt);

  /// Raises the running check's stop: it ends soon after, as nonolist-cli's after Ctrl-C, its
  /// report ending with the part it cut short and "stopped: interrupted".
  void Stop();

  /// Raises the running check's stop and leaves it to end on its own thread; nothing more of it
  /// is told.
  void Leave();

  /// What the check has found so far (nothing when none was started or it was stopped).
  TCheckNews News() const;

  struct TRun;  // what the check's thread and its caller share (check_thread.cpp)

 private:
  std::thread thread_;
  std::shared_ptr<TRun> run_;
};
