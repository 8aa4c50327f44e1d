#include "solver/search/portfolio.h"

#include <algorithm>
#include <climits>
#include <thread>
#include <utility>

#include "solver/lines/line_propagation.h"
#include "solver/search/switched_solution.h"

namespace {

// Conflict budgets stop doubling here: CaDiCaL takes the limit as an int.
constexpr long long kMostConflicts = INT_MAX;
// The shared engine's budget for whether a question for the first solution in order has one
// at all: it keeps what it learnt at the walk's earlier nodes, which settles most nodes without
// a solution (on hard 25 x 25 pictures 1,000 was too few, 100 fewer still).
constexpr long long kSharedConflicts = 10'000;
// How often a count tells its progress, as the probing search does.
constexpr unsigned kFoundBetweenReports = 4096;

}  // namespace

TPortfolio::TPortfolio(const TPuzzle& puzzle, const TProbeTuning& probe, int plain_dead_ends,
                       const TCdclTuning& cdcl)
    : puzzle_(puzzle),
      probe_(puzzle, probe),
      plain_dead_ends_(plain_dead_ends),
      switch_second_(probe.switch_second),
      cdcl_(cdcl),
      cdcl_possible_(cdcl.use != TCdclUse::kNever && TSatEngine::Available()) {}

TPortfolio::~TPortfolio() = default;

void TPortfolio::AddProbed(TSatEngine& engine, const std::vector<TCellSet>& cells,
                           const TStopSignal* stop) const {
  if (cdcl_.probe_literals == 0) return;
  TLinePropagation probing(puzzle_, false);
  probing.Load(cells);
  if (!probing.Propagate()) return;
  std::size_t literals = 0;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (probing.Cell(cell) != kUnknown) continue;
    if (stop != nullptr && stop->Requested()) return;
    for (TCellSet value : {kMayBeRun, kMayBeGap}) {
      const std::size_t mark = probing.Mark();
      probing.Set(cell, value);
      if (!probing.Propagate()) {
        engine.AddImplication(cell, value, cell, kUnknown);
        ++literals;
      } else {
        for (std::size_t i = mark + 1; i < probing.Mark(); ++i) {
          const std::size_t then_cell = probing.ChangedCell(i);
          engine.AddImplication(cell, value, then_cell, probing.Cell(then_cell));
          literals += 2;
        }
      }
      probing.Undo(mark);
      if (literals > cdcl_.probe_literals) return;
    }
  }
}

TSatEngine* TPortfolio::Engine(const std::vector<TCellSet>& cells, TCdclLooksFor looks_for,
                               const TStopSignal* stop) {
  if (looks_for == TCdclLooksFor::kFirstOnItsOwn) {
    // The shared engine is asked first, within a short budget, whether there is a solution.
    TSatEngine* shared = Engine(cells, TCdclLooksFor::kOne, stop);
    if (shared == nullptr) return nullptr;
    if (!ordering_asked_shared_) {
      ordering_asked_shared_ = true;
      const TSatAnswer answer = shared->Solve(cells, stop, kSharedConflicts);
      ordering_none_ = answer == TSatAnswer::kNone;
      ordering_start_.clear();
      if (answer == TSatAnswer::kSolution) ordering_start_ = shared->Solution();
    }
    if (ordering_none_) return shared;
    if (!ordering_) {
      ordering_ = std::make_unique<TSatEngine>(puzzle_, cells, cdcl_.encoding,
                                               TSatEngine::kMostLiterals, stop);
      if (ordering_->Ready()) AddProbed(*ordering_, cells, stop);
    }
    if (ordering_->Ready()) return ordering_.get();
    ordering_.reset();
    return nullptr;
  }
  if (looks_for != TCdclLooksFor::kEvery) {
    if (!shared_built_) {
      shared_ = std::make_unique<TSatEngine>(puzzle_, root_, cdcl_.encoding,
                                             TSatEngine::kMostLiterals, stop);
      // Not ready with the stop raised: the build may have been cut short, so try again later.
      shared_built_ = shared_->Ready() || stop == nullptr || !stop->Requested();
      if (!shared_->Ready()) shared_.reset();
      if (shared_) AddProbed(*shared_, root_, stop);
    }
    return shared_.get();
  }
  if (!counting_) {
    counting_ = std::make_unique<TSatEngine>(puzzle_, cells, cdcl_.encoding,
                                             TSatEngine::kMostLiterals, stop);
    counted_ = TProbeOutcome{};
    if (counting_->Ready()) AddProbed(*counting_, cells, stop);
  }
  if (counting_->Ready()) return counting_.get();
  if (stop != nullptr && stop->Requested()) counting_.reset();
  return nullptr;
}

std::optional<TProbeOutcome> TPortfolio::CdclTurn(const std::vector<TCellSet>& cells,
                                                  const std::optional<TCount>& bound,
                                                  std::size_t keep, TCdclLooksFor looks_for,
                                                  std::optional<long long> conflicts,
                                                  const TStopSignal* stop, TSolutionSink* progress,
                                                  TStopSignal* on_solution) {
  TSatEngine* built = Engine(cells, looks_for, stop);
  if (built == nullptr) {
    if (stop == nullptr || !stop->Requested()) return std::nullopt;
    TProbeOutcome stopped;
    stopped.end = TSearchEnd::kStopped;
    return stopped;
  }
  TSatEngine& engine = *built;
  if (looks_for == TCdclLooksFor::kFirstOnItsOwn) {
    TProbeOutcome first;
    const TSatAnswer answer =
        ordering_none_
            ? TSatAnswer::kNone
            : engine.FirstSolutionFixingCells(cells, stop, conflicts, on_solution,
                                              ordering_start_.empty() ? nullptr : &ordering_start_);
    if (answer == TSatAnswer::kGaveUp) {
      if (stop == nullptr || !stop->Requested()) return std::nullopt;
      first.end = TSearchEnd::kStopped;
    } else if (answer == TSatAnswer::kSolution) {
      first.found = 1;
      if (keep > 0) first.kept.push_back(engine.Solution());
      first.in_order_until = cells.size();
      first.end = TSearchEnd::kReachedMax;
    }
    return first;
  }
  const bool one_is_enough = looks_for != TCdclLooksFor::kEvery;
  TProbeOutcome& outcome = counted_;
  if (one_is_enough) outcome = TProbeOutcome{};
  while (!bound || outcome.found < *bound) {
    const TSatAnswer answer =
        looks_for == TCdclLooksFor::kFirstInOrder
            ? engine.FirstSolution(cells, stop, conflicts, outcome.in_order_until)
            : engine.Solve(cells, stop, conflicts);
    if (answer == TSatAnswer::kNone) break;
    if (answer == TSatAnswer::kGaveUp) {
      if (stop == nullptr || !stop->Requested()) return std::nullopt;
      outcome.end = TSearchEnd::kStopped;
      break;
    }
    ++outcome.found;
    if (progress != nullptr && outcome.found % kFoundBetweenReports == 0)
      progress->CountedSoFar(outcome.found);
    if (outcome.kept.size() < keep) outcome.kept.push_back(engine.Solution());
    if (one_is_enough) {
      outcome.end = TSearchEnd::kReachedMax;
      break;
    }
    // Two are enough, and the second is not shown: it may be one switch away from the first.
    if (outcome.found == TCount{1} && keep < 2 && switch_second_ && bound && *bound == TCount{2}) {
      if (std::optional<std::vector<TCellSet>> second =
              SwitchedSolution(puzzle_, engine.Solution(), cells)) {
        ++outcome.found;
        if (outcome.kept.size() < keep) outcome.kept.push_back(std::move(*second));
        break;
      }
    }
    engine.BlockSolution();
  }
  if (outcome.end == TSearchEnd::kComplete && bound && outcome.found >= *bound)
    outcome.end = TSearchEnd::kReachedMax;
  return std::move(outcome);
}

TProbeOutcome TPortfolio::Solutions(const std::vector<TCellSet>& cells,
                                    const std::optional<TCount>& bound, std::size_t keep,
                                    TCdclLooksFor looks_for, const TStopSignal* stop,
                                    TSolutionSink* progress) {
  ForgetLastQuestion();
  if (!cdcl_possible_) return probe_.Search(cells, bound, keep, plain_dead_ends_, stop, progress);
  if (cdcl_.use == TCdclUse::kRace && kThreadsAvailable)
    return Race(cells, bound, keep, looks_for, stop, progress);
  bool alone = cdcl_.use == TCdclUse::kAtOnce;
  if (!alone) probe_.Begin(cells, bound, keep, plain_dead_ends_, stop, progress);
  long long conflicts = cdcl_.first_conflicts;
  int probe_turns_first = cdcl_first_ ? 0 : cdcl_.probe_turns_first;
  // A solution the probing search found out of order, while the CDCL engine goes on alone.
  std::optional<TProbeOutcome> out_of_order;
  for (bool cdcl_turn = alone || probe_turns_first == 0;; cdcl_turn = alone || !cdcl_turn) {
    if (!cdcl_turn) {
      std::optional<TProbeOutcome> outcome = probe_.NextTurn();
      if (outcome && OutOfOrder(*outcome, looks_for) && probe_turns_first <= 0) {
        out_of_order = std::move(outcome);
        alone = true;
        continue;
      }
      if (outcome) return std::move(*outcome);
      if (--probe_turns_first > 0) cdcl_turn = true;  // another probing turn first
      continue;
    }
    if (Engine(cells, looks_for, stop) == nullptr) {
      if (stop != nullptr && stop->Requested()) {
        TProbeOutcome stopped;
        stopped.end = TSearchEnd::kStopped;
        return stopped;
      }
      // The formula would be too large: the probing search answers alone.
      cdcl_possible_ = false;
      if (out_of_order) return std::move(*out_of_order);
      if (alone) return probe_.Search(cells, bound, keep, plain_dead_ends_, stop, progress);
      for (;;) {
        if (std::optional<TProbeOutcome> outcome = probe_.NextTurn()) return std::move(*outcome);
      }
    }
    std::optional<TProbeOutcome> outcome =
        CdclTurn(cells, bound, keep, looks_for,
                 alone ? std::nullopt : std::optional<long long>(conflicts), stop, progress);
    if (outcome) {
      cdcl_first_ = true;
      counting_.reset();
      return std::move(*outcome);
    }
    conflicts = std::min<long long>(2 * conflicts, kMostConflicts);
  }
}

void TPortfolio::ForgetLastQuestion() {
  counting_.reset();
  ordering_.reset();
  ordering_asked_shared_ = false;
}

bool TPortfolio::OutOfOrder(const TProbeOutcome& outcome, TCdclLooksFor looks_for) const {
  return looks_for == TCdclLooksFor::kFirstOnItsOwn && outcome.end == TSearchEnd::kReachedMax &&
         (outcome.kept.empty() || outcome.in_order_until < outcome.kept.front().size());
}

std::optional<TProbeOutcome> TPortfolio::FirstTurn(const std::vector<TCellSet>& cells,
                                                   const std::optional<TCount>& bound,
                                                   std::size_t keep, const TStopSignal* stop) {
  ForgetLastQuestion();
  probe_.Begin(cells, bound, keep, plain_dead_ends_, stop, nullptr);
  return probe_.NextTurn();
}

TProbeOutcome TPortfolio::Race(const std::vector<TCellSet>& cells,
                               const std::optional<TCount>& bound, std::size_t keep,
                               TCdclLooksFor looks_for, const TStopSignal* stop,
                               TSolutionSink* progress) {
  // Each engine's own stop: the caller's, or the other engine's answer.
  TStopSignal probe_stop(stop);
  TStopSignal cdcl_stop(stop);
  probe_.Begin(cells, bound, keep, plain_dead_ends_, &probe_stop, progress);
  if (cdcl_first_) {
    // A short turn first on this thread: most questions of a walk are answered within it.
    if (Engine(cells, looks_for, stop) != nullptr) {
      std::optional<TProbeOutcome> outcome =
          CdclTurn(cells, bound, keep, looks_for, cdcl_.first_conflicts, stop, progress);
      if (outcome) {
        counting_.reset();
        return std::move(*outcome);
      }
    }
  } else {
    for (int turn = 0; turn < cdcl_.probe_turns_first; ++turn) {
      if (std::optional<TProbeOutcome> outcome = probe_.NextTurn()) return std::move(*outcome);
    }
  }
  // The CDCL engine builds its formula on its own thread too, while the probing search goes on.
  // It tells no progress: the sink is called on the caller's thread only.
  bool too_large = false;
  std::optional<TProbeOutcome> cdcl_answer;
  std::thread cdcl([&] {
    if (Engine(cells, looks_for, &cdcl_stop) == nullptr) {
      too_large = !cdcl_stop.Requested();
      return;
    }
    // Ordering the first listed solution, the CDCL engine needs nothing more of the probing
    // search, which could only find solutions out of order: it stops once there is one.
    cdcl_answer =
        CdclTurn(cells, bound, keep, looks_for, std::nullopt, &cdcl_stop, nullptr, &probe_stop);
    if (cdcl_answer && cdcl_answer->end != TSearchEnd::kStopped) probe_stop.Request();
  });
  std::optional<TProbeOutcome> probe_answer;
  while (!probe_answer) probe_answer = probe_.NextTurn();
  // A probing search that was stopped answers nothing: the CDCL engine stops on its own when
  // the caller's stop is raised, has answered, or is ordering the first listed solution.
  if (probe_answer->end != TSearchEnd::kStopped && !OutOfOrder(*probe_answer, looks_for))
    cdcl_stop.Request();
  cdcl.join();
  // A formula too large: the probing search answers this question and every later one alone.
  if (too_large) cdcl_possible_ = false;
  if (cdcl_answer && cdcl_answer->end != TSearchEnd::kStopped) {
    cdcl_first_ = true;
    counting_.reset();
    return std::move(*cdcl_answer);
  }
  counting_.reset();
  return std::move(*probe_answer);
}
