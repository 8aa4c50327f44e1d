#include "solver/search/solve.h"

#include <cassert>

#include "solver/search/cell_search.h"
#include "solver/search/row_search.h"

namespace {

// Takes nothing: for a search that only counts.
class TNoSink final : public TSolutionSink {
 public:
  bool Take(const TGrid&) override { return true; }
};

// A line's runs as the 10 x 10 search's record: ten cells hold at most five runs.
TClue ClueOf(const TRuns& runs) {
  assert(runs.size() <= static_cast<std::size_t>(kMaxBlocks));
  TClue clue;
  for (int length : runs) clue.Blocks[++clue.Count] = length;
  return clue;
}

TSearchOutcome SearchTenByTen(const TPuzzle& puzzle, TSolutionSink& sink,
                              const TSearchLimits& limits, const TStopSignal* stop) {
  OneBased<TClue, kLineLength> row_clues;
  OneBased<TClue, kLineLength> column_clues;
  for (int i = 1; i <= kLineLength; ++i) {
    row_clues[i] = ClueOf(puzzle.rows[static_cast<std::size_t>(i - 1)]);
    column_clues[i] = ClueOf(puzzle.columns[static_cast<std::size_t>(i - 1)]);
  }
  TRowOptions row_options;
  TColumnLines column_lines;
  ArrangeClues(row_clues, column_clues, row_options, column_lines);
  return SearchRows(row_options, column_lines, sink, limits, stop);
}

}  // namespace

TSearchOutcome SolvePuzzle(const TPuzzle& puzzle, TSolutionSink& sink, const TSearchLimits& limits,
                           const TStopSignal* stop) {
  assert(IsSolvable(puzzle));
  // At 10 x 10 a row's arrangements fit one word and the columns' states one key, and the
  // search built on that wins; every other size takes the search that works cell by cell.
  if (puzzle.width == kLineLength && puzzle.height == kLineLength)
    return SearchTenByTen(puzzle, sink, limits, stop);
  return CellSearch(puzzle, sink, limits, stop);
}

TSearchOutcome CountPuzzle(const TPuzzle& puzzle, std::optional<TCount> counted,
                           const TStopSignal* stop) {
  TNoSink nothing;
  return SolvePuzzle(puzzle, nothing, TSearchLimits{TCount{0}, std::move(counted)}, stop);
}

TSearchOutcome CountWithinBudgets(const TPuzzle& puzzle, const TStopSignal* stop) {
  assert(IsSolvable(puzzle));
  // The 10 x 10 search counts any such puzzle in full within about a second.
  if (puzzle.width == kLineLength && puzzle.height == kLineLength)
    return CountPuzzle(puzzle, std::nullopt, stop);
  return CellSearchTotal(puzzle, stop);
}

TSearchOutcome CountKnowing(const TPuzzle& puzzle, const std::vector<TCellSet>& known,
                            const std::optional<TCount>& counted, const TStopSignal* stop) {
  assert(IsSolvable(puzzle));
  // The 10 x 10 search starts from nothing known, and needs nothing more.
  if (puzzle.width == kLineLength && puzzle.height == kLineLength)
    return CountPuzzle(puzzle, counted, stop);
  return CellSearchCount(puzzle, known, counted, stop);
}
