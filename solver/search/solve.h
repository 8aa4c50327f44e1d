// Listing and counting the solutions of a puzzle of any size. Pure: every run owns its tables,
// so puzzles can be solved on several threads at once.
#pragma once

#include <optional>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/count.h"
#include "solver/values/grid.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

// Where listed solutions go. The search calls it in order and never reads anything back.
class TSolutionSink {
 public:
  virtual ~TSolutionSink() = default;
  /// Takes the next solution; false stops the search (e.g. the output cannot be written).
  virtual bool Take(const TGrid& grid) = 0;
  /// Told now and then while the search counts solutions one by one without listing them:
  /// there are at least `solutions` in all, so a front end can say so while the count goes on.
  /// A search that starts over may tell a smaller number again.
  virtual void CountedSoFar(const TCount& solutions) { static_cast<void>(solutions); }
};

struct TSearchLimits {
  std::optional<TCount> listed;   // at most this many solutions go to the sink; none: all
  std::optional<TCount> counted;  // the search stops once it has found this many; none: all
};

// How a search ended.
enum class TSearchEnd {
  kComplete,    // every solution was found: the count is the exact total
  kReachedMax,  // the count reached TSearchLimits::counted: there are at least that many,
                // whether or not the search could tell that there are no more
  kStopped,     // the stop signal was raised: there are at least as many as counted
  kSinkRefused  // the sink refused a solution
};

struct TSearchOutcome {
  TCount found;   // solutions found (listed or only counted); the total when kComplete
  TCount listed;  // solutions given to the sink and taken
  TSearchEnd end = TSearchEnd::kComplete;
};

/// Finds the puzzle's solutions in the fixed order: increasing order of the grid read row by
/// row, cell 1 first, a run cell before a gap. Gives the first limits.listed of them to the sink
/// and counts on up to limits.counted. Expects IsSolvable(puzzle).
TSearchOutcome SolvePuzzle(const TPuzzle& puzzle, TSolutionSink& sink, const TSearchLimits& limits,
                           const TStopSignal* stop = nullptr);

/// The number of solutions, listing none: SolvePuzzle with nothing listed.
TSearchOutcome CountPuzzle(const TPuzzle& puzzle, std::optional<TCount> counted = std::nullopt,
                           const TStopSignal* stop = nullptr);

/// The exact number of solutions when the search establishes it within its budgets of time and
/// memory (exact totals: cell_search.h), listing none; past them kReachedMax, with how many
/// solutions were found by then (at least 2).
TSearchOutcome CountWithinBudgets(const TPuzzle& puzzle, const TStopSignal* stop = nullptr);

/// CountPuzzle up to `counted` when given, else CountWithinBudgets, where every solution is
/// known to have `known` (row by row, kUnknown where solutions may differ; e.g. the cells that
/// agree in all of them): the search starts from it, so the fewer cells it leaves open the sooner.
TSearchOutcome CountKnowing(const TPuzzle& puzzle, const std::vector<TCellSet>& known,
                            const std::optional<TCount>& counted,
                            const TStopSignal* stop = nullptr);
