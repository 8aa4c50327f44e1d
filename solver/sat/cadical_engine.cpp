// TSatEngine on Debian's CaDiCaL library.
#include <algorithm>
#include <cadical.hpp>
#include <climits>

#include "solver/sat/sat_engine.h"

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// Ends a running solve once the stop signal is raised; CaDiCaL asks it between conflicts.
class TStopTerminator final : public CaDiCaL::Terminator {
 public:
  explicit TStopTerminator(const TStopSignal* stop) : stop_(stop) {}
  bool terminate() override { return stop_ != nullptr && stop_->Requested(); }

 private:
  const TStopSignal* stop_;
};

// Clauses gathered first, so that a formula past the budget is never handed to the solver.
class TClauseBuffer final : public TClauseSink {
 public:
  TClauseBuffer(int variables, std::size_t most_literals)
      : variables_(variables), most_literals_(most_literals) {}

  int NewVariable() override { return variables_ < INT_MAX - 1 ? ++variables_ : variables_; }
  void AddClause(const std::vector<int>& literals) override {
    if (literals_.size() + literals.size() + 1 > most_literals_) {
      full_ = true;
      return;
    }
    literals_.insert(literals_.end(), literals.begin(), literals.end());
    literals_.push_back(0);
  }
  const std::vector<int>& Literals() const { return literals_; }
  bool Full() const { return full_ || variables_ >= INT_MAX - 1; }

 private:
  int variables_;
  std::size_t most_literals_;
  std::vector<int> literals_;
  bool full_ = false;
};

}  // namespace

struct TSatEngine::TImpl {
  CaDiCaL::Solver solver;
  std::vector<int> variable_of;  // [cell] its variable, 0 for a cell known at the node
  std::vector<TCellSet> node;    // the node's cells
  std::vector<TCellSet> solution;
  bool unsolvable = false;   // a line has no arrangement at the node
  std::vector<int> assumed;  // the next question's assumptions
  // FirstSolutionFixingCells: the question's cells are clauses, a first solution was found, and
  // every open cell before this one is settled as a clause.
  bool fixing_started = false;
  bool fixing_found = false;
  std::size_t fixing_next = 0;

  // Makes the cell's value a clause of the formula.
  void Fix(int variable, TCellSet value) {
    solver.add(value == kMayBeRun ? variable : -variable);
    solver.add(0);
  }

  // Asks for a solution under `assumed`; with one, `solution` holds it.
  TSatAnswer Ask(const TStopSignal* stop, std::optional<long long> conflicts) {
    if (stop != nullptr && stop->Requested()) return TSatAnswer::kGaveUp;
    for (int literal : assumed) solver.assume(literal);
    if (conflicts)
      solver.limit("conflicts", static_cast<int>(std::min<long long>(*conflicts, INT_MAX)));
    TStopTerminator terminator(stop);
    solver.connect_terminator(&terminator);
    const int result = solver.solve();
    solver.disconnect_terminator();
    if (result == 20) return TSatAnswer::kNone;
    if (result != 10) return TSatAnswer::kGaveUp;
    solution = node;
    for (std::size_t cell = 0; cell < solution.size(); ++cell) {
      const int variable = variable_of[cell];
      if (variable != 0) solution[cell] = solver.val(variable) > 0 ? kMayBeRun : kMayBeGap;
    }
    return TSatAnswer::kSolution;
  }
};

bool TSatEngine::Available() {
  return true;
}

TSatEngine::TSatEngine(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                       TLineEncoding encoding, std::size_t most_literals, const TStopSignal* stop) {
  const auto stopped = [stop] { return stop != nullptr && stop->Requested(); };
  auto impl = std::make_unique<TImpl>();
  // CaDiCaL prints some findings on standard output ("c found falsified original clause" once a
  // ruled-out solution leaves none), where they would break into the listing.
  impl->solver.set("quiet", 1);
  const int width = puzzle.width;
  const int height = puzzle.height;
  impl->node = cells;
  impl->variable_of.assign(cells.size(), 0);
  int variables = 0;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (cells[cell] == kUnknown) impl->variable_of[cell] = ++variables;
  }
  TClauseBuffer buffer(variables, most_literals);
  std::vector<TCellSet> line_cells;
  std::vector<int> line_literals;
  for (int line = 0; line < width + height && !buffer.Full(); ++line) {
    if (stopped()) return;
    const bool row = line < height;
    const int length = row ? width : height;
    line_cells.resize(U(length));
    line_literals.resize(U(length));
    bool open = false;
    for (int i = 0; i < length; ++i) {
      const std::size_t cell = row ? U(line * width + i) : U(i * width + (line - height));
      line_cells[U(i)] = cells[cell];
      line_literals[U(i)] = impl->variable_of[cell];
      open = open || cells[cell] == kUnknown;
    }
    if (!open) continue;
    const TRuns& runs = row ? puzzle.rows[U(line)] : puzzle.columns[U(line - height)];
    if (!EncodeLine(runs, line_cells, line_literals, encoding, buffer)) impl->unsolvable = true;
  }
  if (buffer.Full()) return;
  const std::vector<int>& literals = buffer.Literals();
  impl->solver.reserve(variables);
  // Checked every so many literals: a formula near the budget takes a second to hand over, and
  // a 25 x 25 puzzle's 75,000 literals 10-20 ms, which a race the probing search has won would
  // wait for (CaDiCaL allocates each clause).
  constexpr std::size_t kLiteralsBetweenChecks = std::size_t{1} << 10;
  for (std::size_t i = 0; i < literals.size(); ++i) {
    if (i % kLiteralsBetweenChecks == 0 && stopped()) return;
    impl->solver.add(literals[i]);
  }
  // Cells are assumed and ruled out by later questions: keep them out of variable elimination.
  for (int variable = 1; variable <= variables; ++variable) impl->solver.freeze(variable);
  impl_ = std::move(impl);
}

TSatEngine::~TSatEngine() = default;

bool TSatEngine::Ready() const {
  return impl_ != nullptr;
}

TSatAnswer TSatEngine::Solve(const std::vector<TCellSet>& cells, const TStopSignal* stop,
                             std::optional<long long> conflicts) {
  TImpl& impl = *impl_;
  if (impl.unsolvable) return TSatAnswer::kNone;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if ((cells[cell] & impl.node[cell]) == 0) return TSatAnswer::kNone;
  }
  impl.assumed.clear();
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    const int variable = impl.variable_of[cell];
    if (variable != 0 && cells[cell] != kUnknown)
      impl.assumed.push_back(cells[cell] == kMayBeRun ? variable : -variable);
  }
  return impl.Ask(stop, conflicts);
}

TSatAnswer TSatEngine::SolveDiffering(const std::vector<TCellSet>& cells,
                                      const std::vector<TCellSet>& from, const TStopSignal* stop) {
  TImpl& impl = *impl_;
  if (impl.unsolvable) return TSatAnswer::kNone;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if ((cells[cell] & impl.node[cell]) == 0) return TSatAnswer::kNone;
  }
  impl.assumed.clear();
  // The constraint clause holds for the next solve only: "one of these cells is the other value".
  bool any = false;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    const int variable = impl.variable_of[cell];
    if (variable == 0) {
      // Known at the node: it differs in no solution here.
      continue;
    }
    if (cells[cell] != kUnknown) {
      impl.assumed.push_back(cells[cell] == kMayBeRun ? variable : -variable);
    } else if (from[cell] != kUnknown) {
      impl.solver.constrain(from[cell] == kMayBeRun ? -variable : variable);
      any = true;
    }
  }
  if (!any) return TSatAnswer::kNone;
  impl.solver.constrain(0);
  const TSatAnswer answer = impl.Ask(stop, std::nullopt);
  // A solve that gave up leaves the constraint in place for the next one: drop it.
  if (answer == TSatAnswer::kGaveUp) impl.solver.reset_constraint();
  return answer;
}

TSatAnswer TSatEngine::FirstSolution(const std::vector<TCellSet>& cells, const TStopSignal* stop,
                                     std::optional<long long> conflicts,
                                     std::size_t& in_order_until) {
  in_order_until = 0;
  const TSatAnswer found = Solve(cells, stop, conflicts);
  if (found != TSatAnswer::kSolution) return found;
  TImpl& impl = *impl_;
  // impl.assumed holds the node's cells; each open cell joins them, in order, as it is settled.
  std::vector<int> settled = impl.assumed;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    in_order_until = cell;
    const int variable = impl.variable_of[cell];
    if (variable == 0 || cells[cell] != kUnknown) continue;  // the same in every solution here
    if (impl.solution[cell] == kMayBeRun) {
      settled.push_back(variable);
      continue;
    }
    impl.assumed = settled;
    impl.assumed.push_back(variable);
    const TSatAnswer answer = impl.Ask(stop, conflicts);
    if (answer == TSatAnswer::kGaveUp) return TSatAnswer::kSolution;
    settled.push_back(answer == TSatAnswer::kSolution ? variable : -variable);
  }
  in_order_until = cells.size();
  return TSatAnswer::kSolution;
}

TSatAnswer TSatEngine::FirstSolutionFixingCells(const std::vector<TCellSet>& cells,
                                                const TStopSignal* stop,
                                                std::optional<long long> conflicts,
                                                TStopSignal* on_solution,
                                                const std::vector<TCellSet>* known) {
  TImpl& impl = *impl_;
  if (impl.unsolvable) return TSatAnswer::kNone;
  if (!impl.fixing_started) {
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      if ((cells[cell] & impl.node[cell]) == 0) return TSatAnswer::kNone;
    }
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      if (impl.variable_of[cell] != 0 && cells[cell] != kUnknown)
        impl.Fix(impl.variable_of[cell], cells[cell]);
    }
    impl.fixing_started = true;
  }
  if (!impl.fixing_found && known != nullptr) {
    impl.solution = *known;
    impl.fixing_found = true;
  }
  if (!impl.fixing_found) {
    impl.assumed.clear();
    const TSatAnswer found = impl.Ask(stop, conflicts);
    if (found != TSatAnswer::kSolution) return found;
    impl.fixing_found = true;
  }
  if (on_solution != nullptr) on_solution->Request();
  // The last solution found agrees with every cell settled: a cell where it has a run is
  // settled as a run; where it has a gap, a run is asked for, and the answer settles it.
  for (; impl.fixing_next < cells.size(); ++impl.fixing_next) {
    const std::size_t cell = impl.fixing_next;
    const int variable = impl.variable_of[cell];
    if (variable == 0 || cells[cell] != kUnknown) continue;
    if (impl.solution[cell] != kMayBeRun) {
      impl.assumed.assign(1, variable);
      if (impl.Ask(stop, conflicts) == TSatAnswer::kGaveUp) return TSatAnswer::kGaveUp;
    }
    impl.Fix(variable, impl.solution[cell]);
  }
  return TSatAnswer::kSolution;
}

const std::vector<TCellSet>& TSatEngine::Solution() const {
  return impl_->solution;
}

void TSatEngine::BlockSolution() {
  TImpl& impl = *impl_;
  for (std::size_t cell = 0; cell < impl.solution.size(); ++cell) {
    const int variable = impl.variable_of[cell];
    if (variable != 0) impl.solver.add(impl.solution[cell] == kMayBeRun ? -variable : variable);
  }
  impl.solver.add(0);
}

void TSatEngine::AddImplication(std::size_t cell, TCellSet value, std::size_t then_cell,
                                TCellSet then_value) {
  TImpl& impl = *impl_;
  const int variable = impl.variable_of[cell];
  const int then_variable = then_value == kUnknown ? 0 : impl.variable_of[then_cell];
  if (variable == 0 || (then_value != kUnknown && then_variable == 0)) return;
  impl.solver.add(value == kMayBeRun ? -variable : variable);
  if (then_variable != 0) impl.solver.add(then_value == kMayBeRun ? then_variable : -then_variable);
  impl.solver.add(0);
}
