// The engines that answer a search's questions in their own order ("the solutions below this
// node, up to so many"): the probing search (probe_search.h), fast where line solving and a
// little guessing settle the puzzle or solutions are many, and the CDCL engine (solver/sat/),
// which learns why a branch failed and never repeats it, so it wins on puzzles that need deep
// search. The probing search has the first turns of a question alone (puzzles they settle never
// build a formula); then the two race on two threads, each without a budget, and the first to
// answer stops the other. Once the CDCL engine has answered a question, it has the first turn
// of every later one alone (a short budget of conflicts), and the race follows.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "solver/sat/line_clauses.h"
#include "solver/sat/sat_engine.h"
#include "solver/search/probe_search.h"

// When the CDCL engine answers.
enum class TCdclUse {
  kNever,
  kRace,       // racing the probing search on a thread of its own (kPortfolio without threads)
  kPortfolio,  // taking turns with the probing search on one thread
  kAtOnce,     // alone, from the first question
};

// Whether this build can start a thread: WebAssembly built without pthreads (the web page's)
// cannot, so there the CDCL engine takes turns with the probing search on the caller's thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// What a turn of the CDCL engine looks for.
enum class TCdclLooksFor {
  kEvery,         // every solution up to the bound, ruling out each one found
  kOne,           // one solution, or that there is none
  kFirstInOrder,  // the first solution in the listing's order (TSatEngine::FirstSolution)
  // The same on an engine of its own for the question (TSatEngine::FirstSolutionFixingCells):
  // a turn that runs out hands what it settled to the next, and a solution the probing search
  // finds out of order does not answer the question.
  kFirstOnItsOwn,
};

struct TCdclTuning {
  TCdclUse use = kThreadsAvailable ? TCdclUse::kRace : TCdclUse::kPortfolio;
  TLineEncoding encoding = TLineEncoding::kLadder;
  // Turns of the probing search (plain guessing first counts as one) before the CDCL engine's
  // first, which costs building its formula: puzzles that the first few settle never build one.
  int probe_turns_first = 2;
  // The CDCL engine's first turn's budget of conflicts, when it takes turns.
  long long first_conflicts = 500;
  // The first solution in order below a node (the walk's questions) put in order on an engine
  // of its own that fixes each cell it settles (kFirstOnItsOwn), else on the shared engine
  // under assumptions (kFirstInOrder).
  bool first_on_its_own = true;
  // Each formula gets what probing its node finds (TSatEngine::AddImplication), as binary
  // clauses, up to this many literals (0: none).
  std::size_t probe_literals = std::size_t{1} << 20;
};

class TPortfolio {
 public:
  TPortfolio(const TPuzzle& puzzle, const TProbeTuning& probe, int plain_dead_ends,
             const TCdclTuning& cdcl);
  ~TPortfolio();

  /// The cells after line solving the empty grid: the shared CDCL engine encodes what they leave
  /// open. Set before the first question.
  void SetRoot(const std::vector<TCellSet>& root) { root_ = root; }

  /// Finds the solutions that agree with `cells`, stopping once `bound` are found (none: all),
  /// and keeps the first `keep` found, as TProbeSearch::Search. A turn of the CDCL engine
  /// looks for what `looks_for` says: with one (kOne, kFirstInOrder, kFirstOnItsOwn) it answers
  /// found 1, kReachedMax, or shows there is none. Tells `progress`, if any, how many it has
  /// found every few thousand (CountedSoFar).
  TProbeOutcome Solutions(const std::vector<TCellSet>& cells, const std::optional<TCount>& bound,
                          std::size_t keep, TCdclLooksFor looks_for, const TStopSignal* stop,
                          TSolutionSink* progress = nullptr);
  /// Solutions' answer when the probing search's first turn alone gives it (plain guessing
  /// within its budget of dead ends: no formula is built, no thread started); nothing when not.
  std::optional<TProbeOutcome> FirstTurn(const std::vector<TCellSet>& cells,
                                         const std::optional<TCount>& bound, std::size_t keep,
                                         const TStopSignal* stop);

 private:
  // The probing search and the CDCL engine racing on two threads, after the probing search's
  // first turns alone (TCdclUse::kRace).
  TProbeOutcome Race(const std::vector<TCellSet>& cells, const std::optional<TCount>& bound,
                     std::size_t keep, TCdclLooksFor looks_for, const TStopSignal* stop,
                     TSolutionSink* progress);
  // One turn of the CDCL engine within `conflicts` (none: no bound); nothing when it ran out.
  // Raises `on_solution`, if given, once a kFirstOnItsOwn turn has a solution to order.
  std::optional<TProbeOutcome> CdclTurn(const std::vector<TCellSet>& cells,
                                        const std::optional<TCount>& bound, std::size_t keep,
                                        TCdclLooksFor looks_for, std::optional<long long> conflicts,
                                        const TStopSignal* stop, TSolutionSink* progress,
                                        TStopSignal* on_solution = nullptr);
  // The engine for this question: the shared one for one solution (kOne), else one of its own
  // over the question's cells, which fixes the cells it settles (kFirstOnItsOwn) or rules out
  // each solution it finds (kEvery). None when its formula would be too large.
  // A build cut short by the stop signal is tried again at the next question.
  TSatEngine* Engine(const std::vector<TCellSet>& cells, TCdclLooksFor looks_for,
                     const TStopSignal* stop);
  // Whether the probing search's `outcome` is a solution that may come after the first in the
  // listing's order, where the question asks for that first one (kFirstOnItsOwn).
  bool OutOfOrder(const TProbeOutcome& outcome, TCdclLooksFor looks_for) const;
  // A new question: the engines built for the last one's count and order go.
  void ForgetLastQuestion();
  // Adds to a new engine what probing its node `cells` finds, within cdcl_.probe_literals.
  void AddProbed(TSatEngine& engine, const std::vector<TCellSet>& cells,
                 const TStopSignal* stop) const;

  const TPuzzle& puzzle_;
  TProbeSearch probe_;
  int plain_dead_ends_;
  bool switch_second_;  // TProbeTuning::switch_second
  TCdclTuning cdcl_;
  bool cdcl_possible_;  // the tuning allows the CDCL engine, the build has it, it fits
  bool cdcl_first_ = false;
  std::vector<TCellSet> root_;
  std::unique_ptr<TSatEngine>
      shared_;  // over the root's open cells; kept from question to question
  bool shared_built_ = false;
  std::unique_ptr<TSatEngine> counting_;  // this question's own, when it counts
  std::unique_ptr<TSatEngine> ordering_;  // this question's own, for kFirstOnItsOwn
  bool ordering_asked_shared_ = false;    // whether the shared engine was asked first
  bool ordering_none_ = false;            // it showed there is no solution
  std::vector<TCellSet> ordering_start_;  // its solution, or empty
  TProbeOutcome counted_;                 // what it has found so far
};
