// Suggested fixes for a design whose clues have several solutions: which cells to change so
// that the clues of the changed design have exactly one, fewest changed cells first.
//
// The search is a beam over sets of changed cells. From each design kept, the cells worth
// changing are the `?` cells (those that differ between solutions) and their neighbours: a
// loose design is loose where two arrangements swap, and a change beside the swap breaks it as
// well as one inside. Every such change is first measured cheaply, by the cells line logic
// leaves open in the changed clues; the most promising few are then asked exactly how many `?`
// cells they leave, and the best few designs are kept for the next change. The first depth at
// which some design has no `?` cell gives the suggestions. A second, cheaper beam on line
// logic's open cells alone looks for a design that line logic solves by itself (which is then
// unique too). Every suggestion is verified by the check (CheckPuzzle) before it is returned.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "solver/analysis/puzzle_check.h"
#include "solver/repair/design.h"
#include "solver/values/stop_signal.h"

struct TRepairBudget {
  std::chrono::milliseconds time{10'000};  // for the whole search; the check of each suggestion
                                           // found by then is done after it
  std::size_t most_changes = 8;            // changed cells in one suggestion
  std::size_t beam = 3;                    // designs kept at each depth
  std::size_t exact_open = 64;             // `?` cells of the best design asked exactly
  std::size_t exact_open_others = 12;      // and of each other design kept
  std::size_t exact_near = 4;              // and cells beside them
  std::size_t line_logic_per_design = 8;   // changes of one design kept in the line logic beam
  std::size_t most_suggestions = 3;        // with one solution and the fewest changes
  // Raised from outside (a timer) when the time is up, for a question that would go past `time`:
  // the search ends with what it has found, as at its own deadline. Best made with the caller's
  // stop signal as its outer one, so that a question waits on both.
  const TStopSignal* time_up = nullptr;
};

struct TSuggestion {
  std::vector<std::size_t> changes;  // the cells changed (row by row), in increasing order
  TDesign design;                    // the design after the changes
  TPuzzle puzzle;                    // its clues
  TPuzzleCheck check;                // the check of those clues, the design its first solution
  std::size_t open = 0;              // `?` cells: 0 when the clues have one solution

  bool Unique() const { return check.verdict == TVerdict::kUnique; }
  bool LineLogic() const { return check.difficulty == TDifficulty::kLineLogic; }
};

struct TRepair {
  // False: the time was up before the design's own `?` cells were found; nothing else is known.
  bool measured = true;
  std::size_t open_before = 0;     // the design's own `?` cells: 0 when it is unique already
  bool line_logic_before = false;  // line logic alone solves the design's own clues
  // With one solution each, fewest changes first (line logic's first among equals); then, when
  // none of those is solved by line logic alone, the fewest changes found that are. When no
  // change found makes the clues unique, the one that leaves the fewest `?` cells, alone.
  std::vector<TSuggestion> suggestions;
  bool line_logic_found = false;  // some suggestion (or the design itself) is solved by
                                  // line logic alone
  bool out_of_time = false;       // the budget ended the search before it was done
};

/// Suggested changes of `design` within the budget. Nothing when the stop signal is raised.
std::optional<TRepair> SuggestFixes(const TDesign& design, const TRepairBudget& budget = {},
                                    const TStopSignal* stop = nullptr);
