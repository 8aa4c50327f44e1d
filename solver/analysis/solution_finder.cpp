#include "solver/analysis/solution_finder.h"

#include "solver/lines/line_propagation.h"
#include "solver/search/cell_search.h"

TEngineFinder::TEngineFinder(const TPuzzle& puzzle)
    : puzzle_(puzzle),
      engines_(puzzle, TCellSearchTuning{}.probe, TCellSearchTuning{}.plain_dead_ends,
               TCellSearchTuning{}.cdcl) {}

namespace {

TFoundSolutions FoundOf(TProbeOutcome outcome) {
  TFoundSolutions found;
  found.solutions = std::move(outcome.kept);
  found.all = outcome.end == TSearchEnd::kComplete;
  found.stopped = outcome.end == TSearchEnd::kStopped;
  return found;
}

}  // namespace

TFoundSolutions TEngineFinder::Find(const std::vector<TCellSet>& cells, std::size_t most,
                                    const TStopSignal* stop) {
  if (!rooted_) {
    // The CDCL engine encodes what line solving leaves open in the empty grid, as for the search.
    rooted_ = true;
    engines_.SetRoot(Root());
  }
  // One solution is asked of the shared engine under assumptions; more, of one that rules out
  // each solution it finds.
  return FoundOf(engines_.Solutions(cells, TCount{most}, most,
                                    most == 1 ? TCdclLooksFor::kOne : TCdclLooksFor::kEvery, stop));
}

std::optional<TFoundSolutions> TEngineFinder::FindQuickly(const std::vector<TCellSet>& cells,
                                                          const TStopSignal* stop) {
  std::optional<TProbeOutcome> outcome = engines_.FirstTurn(cells, TCount{1}, 1, stop);
  if (!outcome) return std::nullopt;
  return FoundOf(std::move(*outcome));
}

const std::vector<TCellSet>& TEngineFinder::Root() {
  if (root_.empty()) {
    TLinePropagation root(puzzle_);
    root.Load(std::vector<TCellSet>(root.CellCount(), kUnknown));
    root.Propagate();
    root_ = root.Cells();
  }
  return root_;
}

std::optional<TFoundSolutions> TEngineFinder::FindDiffering(const std::vector<TCellSet>& cells,
                                                            const std::vector<TCellSet>& from,
                                                            const TStopSignal* stop) {
  const TCdclTuning tuning = TCellSearchTuning{}.cdcl;
  if (!TSatEngine::Available() || tuning.use == TCdclUse::kNever) return std::nullopt;
  if (!differing_built_) {
    differing_ = std::make_unique<TSatEngine>(puzzle_, Root(), tuning.encoding,
                                              TSatEngine::kMostLiterals, stop);
    // A build cut short by the stop signal is tried again at the next question.
    differing_built_ = differing_->Ready() || stop == nullptr || !stop->Requested();
  }
  TFoundSolutions found;
  if (!differing_->Ready()) {
    if (!differing_built_) {
      found.stopped = true;
      return found;
    }
    return std::nullopt;  // too large a formula
  }
  const TSatAnswer answer = differing_->SolveDiffering(cells, from, stop);
  if (answer == TSatAnswer::kSolution) found.solutions.push_back(differing_->Solution());
  found.all = answer == TSatAnswer::kNone;
  found.stopped = answer == TSatAnswer::kGaveUp;
  return found;
}
