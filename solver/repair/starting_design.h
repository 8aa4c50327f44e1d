// Where a suggestion of fixes starts: the file's own picture (a picture file, a .non file's goal
// line) or, without one, the first solution of its clues in listing order, found within the
// time the suggestion has.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "solver/repair/design.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

// The time a suggestion takes at most, finding its design included, when no other is given.
inline constexpr std::chrono::milliseconds kSuggestBudget{10'000};

enum class TStartingDesignEnd {
  kFound,       // design holds it
  kNoSolution,  // no goal, and the clues have no solution
  kOutOfTime,   // time_up came before the first solution
  kStopped      // the user's stop came first
};

struct TStartingDesign {
  TStartingDesignEnd end = TStartingDesignEnd::kFound;
  bool from_goal = false;  // the file's picture, not a solution of its clues
  TDesign design;
};

/// The design for the puzzle: `goal` (row by row, true for a run) when given, else its first
/// solution; the search for it ends at `time_up` (the suggestion's budget) or at `stop`.
TStartingDesign StartingDesign(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                               const TStopSignal* time_up, const TStopSignal* stop);

/// What is left of `budget` since `start`, never less than nothing.
std::chrono::milliseconds BudgetLeft(std::chrono::milliseconds budget,
                                     std::chrono::steady_clock::time_point start);
