// The CDCL engine: the puzzle at a node of a search (what line solving leaves open there) as
// clauses for a conflict-learning SAT solver (CaDiCaL), which keeps what it learns from one
// question to the next. It answers one question, "is there a solution that agrees with these
// cells?", under assumptions, so any search can ask it below any node of its own. A solution
// can be ruled out for every later question, and a running question ends at the stop signal.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/sat/line_clauses.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

enum class TSatAnswer {
  kSolution,  // a solution agrees: Solution() gives it
  kNone,      // no solution agrees
  kGaveUp,    // the conflict budget ran out, or the stop signal was raised
};

class TSatEngine {
 public:
  // Literals of a formula the engine builds at most: some 0.5 GiB of the solver's memory.
  static constexpr std::size_t kMostLiterals = std::size_t{24} << 20;

  /// Whether this build has the CDCL library; without it no engine is ever Ready.
  static bool Available();

  /// The puzzle below the node whose cells are `cells` (row by row, line solved to a fixpoint):
  /// each unknown cell a variable, each line with unknown cells its clauses. Nothing is built
  /// when the formula would pass `most_literals`, the library is missing or `stop` is raised
  /// meanwhile (Ready() is false).
  TSatEngine(const TPuzzle& puzzle, const std::vector<TCellSet>& cells, TLineEncoding encoding,
             std::size_t most_literals = kMostLiterals, const TStopSignal* stop = nullptr);
  ~TSatEngine();
  TSatEngine(const TSatEngine&) = delete;
  TSatEngine& operator=(const TSatEngine&) = delete;

  /// Whether the formula was built: the other calls expect it.
  bool Ready() const;

  /// Looks for a solution that agrees with `cells` (the node's cells, or narrower), within
  /// `conflicts` conflicts when given, until `stop` is raised.
  TSatAnswer Solve(const std::vector<TCellSet>& cells, const TStopSignal* stop,
                   std::optional<long long> conflicts = std::nullopt);

  /// Looks for a solution that agrees with `cells` and differs from `from` at one cell at least
  /// of those `from` decides (each open in `cells`), until `stop` is raised: one question
  /// about many cells, which no later question remembers.
  TSatAnswer SolveDiffering(const std::vector<TCellSet>& cells, const std::vector<TCellSet>& from,
                            const TStopSignal* stop);

  /// Looks for the first solution in the listing's order (cells in increasing order, a run
  /// before a gap) that agrees with `cells`: a solution, then a question for each open cell it
  /// leaves a gap, in order: can a run go there, with every earlier cell as found so far? Each
  /// question within `conflicts` conflicts when given. kSolution also when a later question
  /// runs out: Solution() then agrees with the first solution at every cell before
  /// `in_order_until` (the cell count when it is the first).
  TSatAnswer FirstSolution(const std::vector<TCellSet>& cells, const TStopSignal* stop,
                           std::optional<long long> conflicts, std::size_t& in_order_until);

  /// FirstSolution on an engine built for this one question (`cells` its node's cells, or
  /// narrower), without a budget on the whole: each cell settled becomes a clause of the
  /// formula, which the solver simplifies with rather than assume it again at every question,
  /// so the engine answers nothing else after. Each question within `conflicts` conflicts when
  /// given; a call that gives up keeps what it settled, and the next call with the same `cells`
  /// goes on from there. kSolution once every cell is settled, Solution() that first solution.
  /// Raises `on_solution`, if given, once a solution is found: only its order is left. `known`,
  /// if given, is a solution that agrees with `cells`, found elsewhere: the questions start
  /// from it.
  TSatAnswer FirstSolutionFixingCells(const std::vector<TCellSet>& cells, const TStopSignal* stop,
                                      std::optional<long long> conflicts,
                                      TStopSignal* on_solution = nullptr,
                                      const std::vector<TCellSet>* known = nullptr);

  /// The solution the last Solve or FirstSolution found (kSolution), every cell known.
  const std::vector<TCellSet>& Solution() const;

  /// Rules the last solution found out of every later Solve.
  void BlockSolution();

  /// Adds what probing found below the node: no solution has `cell` as `value` (the other value
  /// is given as none), or every solution that has it has `then_cell` as `then_value`. Such a
  /// clause follows from the lines' clauses, so no answer changes; it saves the CDCL engine
  /// learning it. Cells known at the node are left out.
  void AddImplication(std::size_t cell, TCellSet value, std::size_t then_cell, TCellSet then_value);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};
