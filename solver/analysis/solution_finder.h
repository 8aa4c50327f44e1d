// The one question the analysis asks of a search engine: some solutions that agree with a set
// of decided cells. Any engine that can answer it under assumptions can stand behind it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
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
  /// Find(cells, 1, stop) when this finder can answer it at once (e.g. a search's first turn,
  /// without building anything); nothing when it cannot.
  virtual std::optional<TFoundSolutions> FindQuickly(const std::vector<TCellSet>& cells,
                                                     const TStopSignal* stop) {
    (void)cells, (void)stop;
    return std::nullopt;
  }
  /// One solution that agrees with `cells` and differs from `from` at one cell at least of
  /// those `from` decides (each open in `cells`): none when there is none. Nothing when this
  /// finder cannot ask so; then each cell is asked alone (Find).
  virtual std::optional<TFoundSolutions> FindDiffering(const std::vector<TCellSet>& cells,
                                                       const std::vector<TCellSet>& from,
                                                       const TStopSignal* stop) {
    (void)cells, (void)from, (void)stop;
    return std::nullopt;
  }
};

// The answer from the engines the search asks in their own order (portfolio.h): the probing
// search, and the CDCL engine, which keeps what it learned from one question to the next, so
// that many questions about one puzzle cost little more than the first.
class TEngineFinder final : public TSolutionFinder {
 public:
  explicit TEngineFinder(const TPuzzle& puzzle);

  TFoundSolutions Find(const std::vector<TCellSet>& cells, std::size_t most,
                       const TStopSignal* stop) override;
  // Asked of the probing search's first turn alone (TPortfolio::FirstTurn).
  std::optional<TFoundSolutions> FindQuickly(const std::vector<TCellSet>& cells,
                                             const TStopSignal* stop) override;
  // Asked of a CDCL engine of its own over the root, with the clause "one of these differs".
  std::optional<TFoundSolutions> FindDiffering(const std::vector<TCellSet>& cells,
                                               const std::vector<TCellSet>& from,
                                               const TStopSignal* stop) override;

 private:
  // The cells after line solving the empty grid.
  const std::vector<TCellSet>& Root();

  const TPuzzle& puzzle_;
  std::vector<TCellSet> root_;
  std::unique_ptr<TSatEngine> differing_;  // built at the first FindDiffering
  bool differing_built_ = false;
  TPortfolio engines_;
  bool rooted_ = false;  // the engines were given the root, at the first question
};
