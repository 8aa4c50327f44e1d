#include "solver/analysis/solution_finder.h"

#include "solver/lines/line_propagation.h"
#include "solver/search/cell_search.h"

TEngineFinder::TEngineFinder(const TPuzzle& puzzle)
    : puzzle_(puzzle),
      engines_(puzzle, TCellSearchTuning{}.probe, TCellSearchTuning{}.plain_dead_ends,
               TCellSearchTuning{}.cdcl) {}

TFoundSolutions TEngineFinder::Find(const std::vector<TCellSet>& cells, std::size_t most,
                                    const TStopSignal* stop) {
  if (!rooted_) {
    // The CDCL engine encodes what line solving leaves open in the empty grid, as for the search.
    rooted_ = true;
    TLinePropagation root(puzzle_);
    root.Load(std::vector<TCellSet>(root.CellCount(), kUnknown));
    root.Propagate();
    engines_.SetRoot(root.Cells());
  }
  // One solution is asked of the shared engine under assumptions; more, of one that rules out
  // each solution it finds.
  TProbeOutcome outcome = engines_.Solutions(
      cells, TCount{most}, most, most == 1 ? TCdclLooksFor::kOne : TCdclLooksFor::kEvery, stop);
  TFoundSolutions found;
  found.solutions = std::move(outcome.kept);
  found.all = outcome.end == TSearchEnd::kComplete;
  found.stopped = outcome.end == TSearchEnd::kStopped;
  return found;
}
