// The one question the analysis asks of a search engine: some solutions that agree with a set
// of decided cells. Any engine that can answer it under assumptions can stand behind it.
#pragma once

#include <cstddef>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/search/portfolio.h"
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

// The answer from the engines the search asks in their own order (portfolio.h): the probing
// search, and the CDCL engine, which keeps what it learned from one question to the next, so
// that many questions about one puzzle cost little more than the first.
class TEngineFinder final : public TSolutionFinder {
 public:
  explicit TEngineFinder(const TPuzzle& puzzle);

  TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                       const TStopSignal* stop) override;

 private:
  const TPuzzle& puzzle_;
  TPortfolio engines_;
  bool rooted_ = false;  // the engines were given the root, at the first question
};
