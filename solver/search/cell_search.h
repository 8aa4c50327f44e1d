// The search for puzzles of any size. Listing, cells are decided one at a time in the listing's
// own order (the first unknown cell of the grid read row by row, a run cell before a gap), and
// each decision is followed by line solving until nothing changes. The walk enters a node only
// once the search in its own order (probe_search.h) has found a solution below it, and a node
// with few solutions has them found and listed at once. Once every row above some row is known,
// the number of ways to finish the grid depends only on how far each column has got through its
// clue; those counts are remembered, within a memory budget. Counting or deciding with nothing
// to list goes to the search in its own order, and exact totals take turns with frontier
// counting (frontier_count.h).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/search/portfolio.h"
#include "solver/search/solve.h"

// Which of the search's helps are used: all, except to measure what each one buys.
struct TCellSearchTuning {
  // Memory the remembered counts may take; past it the search goes on without adding more.
  std::size_t memo_budget = std::size_t{256} << 20;
  // Counting and deciding with the search that picks its own order (probe_search.h).
  bool probe_when_counting = true;
  // Walking in order only into nodes that search has shown to hold a solution.
  bool find_before_walking = true;
  // Dead ends of plain guessing before the search that picks its own order starts over
  // probing (TProbeSearch::Search).
  int plain_dead_ends = 16;
  TProbeTuning probe;
  // Exact totals as the product of independent parts' totals (independent_parts.h).
  bool count_parts = true;
  // When the CDCL engine answers the questions asked in the engines' own order.
  TCdclTuning cdcl;
};

/// SolvePuzzle for a puzzle of any size, by the search above.
TSearchOutcome CellSearch(const TPuzzle& puzzle, TSolutionSink& sink, const TSearchLimits& limits,
                          const TStopSignal* stop, const TCellSearchTuning& tuning = {});

/// The exact number of solutions when counting one by one or by frontiers establishes it within
/// their budgets; past them kReachedMax, with how many solutions were found by then.
TSearchOutcome CellSearchTotal(const TPuzzle& puzzle, const TStopSignal* stop,
                               const TCellSearchTuning& tuning = {});

/// The solutions that agree with `known` (row by row, kUnknown where a cell is open), counted up
/// to `counted` when given (as CellSearch counts with nothing listed), else as CellSearchTotal
/// counts them.
TSearchOutcome CellSearchCount(const TPuzzle& puzzle, const std::vector<TCellSet>& known,
                               const std::optional<TCount>& counted, const TStopSignal* stop,
                               const TCellSearchTuning& tuning = {});
