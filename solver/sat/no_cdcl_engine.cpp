// TSatEngine in a build without the CDCL library (the web page's): never Ready, so every search
// keeps to its own engines.
#include "solver/sat/sat_engine.h"

struct TSatEngine::TImpl {
  std::vector<TCellSet> solution;
};

bool TSatEngine::Available() {
  return false;
}

TSatEngine::TSatEngine(const TPuzzle&, const std::vector<TCellSet>&, TLineEncoding, std::size_t,
                       const TStopSignal*) {}

TSatEngine::~TSatEngine() = default;

bool TSatEngine::Ready() const {
  return false;
}

TSatAnswer TSatEngine::Solve(const std::vector<TCellSet>&, const TStopSignal*,
                             std::optional<long long>) {
  return TSatAnswer::kGaveUp;
}

TSatAnswer TSatEngine::SolveDiffering(const std::vector<TCellSet>&, const std::vector<TCellSet>&,
                                      const TStopSignal*) {
  return TSatAnswer::kGaveUp;
}

TSatAnswer TSatEngine::FirstSolution(const std::vector<TCellSet>&, const TStopSignal*,
                                     std::optional<long long>, std::size_t& in_order_until) {
  in_order_until = 0;
  return TSatAnswer::kGaveUp;
}

TSatAnswer TSatEngine::FirstSolutionFixingCells(const std::vector<TCellSet>&, const TStopSignal*,
                                                std::optional<long long>, TStopSignal*,
                                                const std::vector<TCellSet>*) {
  return TSatAnswer::kGaveUp;
}

const std::vector<TCellSet>& TSatEngine::Solution() const {
  return impl_->solution;
}

void TSatEngine::BlockSolution() {}

void TSatEngine::AddImplication(std::size_t, TCellSet, std::size_t, TCellSet) {}
