// The one question the analysis asks of a search engine: some solutions that agree with a set
// of decided cells. Any engine that can answer it under assumptions (the probing search today,
// a conflict-learning one that keeps what it learned between questions) can stand behind it.
#pragma once

#include <cstddef>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/search/probe_search.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

struct TFoundSolutions {
  std::vector<std::vector<TCellSet>> solutions;  // distinct, every cell known, row by row
  bool all = false;      // no other solution agrees with the cells asked about
  bool stopped = false;  // the stop signal ended the search: solutions may be missing
};

class TSolutionFinder {
 public:
  virtual ~TSolutionFinder() = default;
  /// Up to `most` distinct solutions whose cells agree with `cells` (row by row; kUnknown where
  /// a cell is free, one value where it is decided).
  virtual TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                               const TStopSignal* stop) = 0;
};

// The answer from the probing search (probe_search.h), which starts afresh at every question.
class TProbeSearchFinder final : public TSolutionFinder {
 public:
  explicit TProbeSearchFinder(const TPuzzle& puzzle) : search_(puzzle) {}

  TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                       const TStopSignal* stop) override;

 private:
  TProbeSearch search_;
};
