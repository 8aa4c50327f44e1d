#include "solver/analysis/solution_finder.h"

#include "solver/search/cell_search.h"

TFoundSolutions TProbeSearchFinder::Find(const std::vector<TCellSet>& cells, std::size_t most,
                                         const TStopSignal* stop) {
  TProbeOutcome outcome =
      search_.Search(cells, TCount{most}, most, TCellSearchTuning{}.plain_dead_ends, stop);
  TFoundSolutions found;
  found.solutions = std::move(outcome.kept);
  found.all = outcome.end == TSearchEnd::kComplete;
  found.stopped = outcome.end == TSearchEnd::kStopped;
  return found;
}
