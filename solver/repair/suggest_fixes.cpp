#include "solver/repair/suggest_fixes.h"

#include <algorithm>
#include <set>
#include <utility>

#include "solver/analysis/line_logic.h"
#include "solver/repair/open_cells.h"

namespace {

using TClock = std::chrono::steady_clock;

// A design on the way: the cells changed so far, the design and its clues, and how open it is.
struct TState {
  std::vector<std::size_t> changes;  // increasing
  TDesign design;
  TPuzzle puzzle;
  std::vector<TCellSet> open_cells;  // the `?` cells (or line logic's open cells) as kUnknown
  std::size_t open = 0;              // `?` cells (or, in the line logic beam, open cells)
  std::size_t line_logic_open = 0;
};

// The state with one more cell changed.
TState Changed(const TState& state, std::size_t cell) {
  TState next{state.changes, state.design, state.puzzle, {}, 0, 0};
  next.changes.insert(std::lower_bound(next.changes.begin(), next.changes.end(), cell), cell);
  FlipCell(next.design, cell);
  UpdateClues(next.puzzle, next.design, cell);
  return next;
}

// The cells worth changing: the open cells and their eight neighbours, none changed already.
std::vector<std::size_t> Candidates(const TState& state) {
  const int width = state.design.width;
  const int height = state.design.height;
  std::vector<bool> taken(state.open_cells.size(), false);
  for (std::size_t cell : state.changes) taken[cell] = true;
  std::vector<std::size_t> candidates;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      bool near = false;
      for (int r = std::max(0, row - 1); r <= std::min(height - 1, row + 1) && !near; ++r) {
        for (int c = std::max(0, column - 1); c <= std::min(width - 1, column + 1); ++c) {
          if (state.open_cells[static_cast<std::size_t>(r * width + c)] == kUnknown) near = true;
        }
      }
      const auto cell = static_cast<std::size_t>(row * width + column);
      if (near && !taken[cell]) candidates.push_back(cell);
    }
  }
  return candidates;
}

// Line logic's open cells after changing `cell`, with the design changed and back.
std::size_t CheapScore(TState& state, std::size_t cell) {
  FlipCell(state.design, cell);
  UpdateClues(state.puzzle, state.design, cell);
  const std::size_t score = LineLogicOpenCells(state.puzzle);
  FlipCell(state.design, cell);
  UpdateClues(state.puzzle, state.design, cell);
  return score;
}

// The candidates of `state` in order of their cheap score, best first.
std::vector<std::pair<std::size_t, std::size_t>> Ranked(TState& state) {
  std::vector<std::pair<std::size_t, std::size_t>> ranked;  // score, cell
  for (std::size_t cell : Candidates(state)) ranked.emplace_back(CheapScore(state, cell), cell);
  std::sort(ranked.begin(), ranked.end());
  return ranked;
}

bool Better(const TState& a, const TState& b) {
  if (a.open != b.open) return a.open < b.open;
  if (a.line_logic_open != b.line_logic_open) return a.line_logic_open < b.line_logic_open;
  return a.changes < b.changes;
}

class TSearch {
 public:
  TSearch(const TRepairBudget& budget, const TStopSignal* stop)
      : budget_(budget),
        stop_(stop),
        question_stop_(budget.time_up != nullptr ? budget.time_up : stop),
        deadline_(TClock::now() + budget.time) {}

  bool OutOfTime() {
    const bool time_up = budget_.time_up != nullptr && budget_.time_up->Requested();
    if (!out_of_time_ && (time_up || TClock::now() >= deadline_)) out_of_time_ = true;
    return out_of_time_;
  }
  bool Stopped() const { return stop_ != nullptr && stop_->Requested(); }

  // Fills in the state's `?` cells; false when the stop signal is raised or the time is up
  // (Stopped() tells which).
  bool Measure(TState& state) {
    std::optional<TOpenCells> open = FindOpenCells(state.puzzle, state.design, question_stop_);
    if (!open) {
      if (!Stopped()) out_of_time_ = true;
      return false;
    }
    state.open_cells = std::move(open->cells);
    state.open = open->open;
    state.line_logic_open = open->line_logic_open;
    return true;
  }

  // The fewest changes that leave no `?` cell: the unique designs at the first depth that has
  // any, best first; or, when there are none, the closest design reached. False when stopped.
  bool FewestChanges(const TState& root, std::vector<TState>& unique, TState& closest) {
    std::vector<TState> beam = {root};
    std::set<std::vector<std::size_t>> seen;
    closest = root;
    for (std::size_t depth = 1; depth <= budget_.most_changes && !OutOfTime(); ++depth) {
      std::vector<TState> children;
      for (std::size_t rank = 0; rank < beam.size(); ++rank) {
        TState& state = beam[rank];
        // The `?` cells and the cells beside them, each kind best first by the cheap measure:
        // the best design so far has every `?` cell asked, as the greedy repair would, the others
        // only their most promising few.
        const std::size_t most_open = rank == 0 ? budget_.exact_open : budget_.exact_open_others;
        std::size_t open_asked = 0;
        std::size_t near_asked = 0;
        for (const auto& [score, cell] : Ranked(state)) {
          if (OutOfTime()) break;
          const bool open = state.open_cells[cell] == kUnknown;
          std::size_t& asked = open ? open_asked : near_asked;
          if (asked >= (open ? most_open : budget_.exact_near)) continue;
          TState child = Changed(state, cell);
          if (!seen.insert(child.changes).second) continue;
          ++asked;
          if (!Measure(child)) break;
          children.push_back(std::move(child));
        }
      }
      if (children.empty()) break;
      std::sort(children.begin(), children.end(), Better);
      if (Better(children.front(), closest)) closest = children.front();
      for (TState& child : children) {
        if (child.open == 0) unique.push_back(std::move(child));
      }
      if (!unique.empty()) break;
      children.resize(std::min(children.size(), budget_.beam));
      beam = std::move(children);
    }
    return !Stopped();
  }

  // Fewest changes found that line logic alone solves, from the starting designs; false when
  // there is none within the budget.
  bool LineLogicChanges(std::vector<TState> beam, TState& found) {
    for (TState& state : beam) OpenByLineLogic(state);
    std::set<std::vector<std::size_t>> seen;
    for (std::size_t depth = 1; depth <= 2 * budget_.most_changes && !OutOfTime(); ++depth) {
      std::vector<TState> children;
      for (TState& state : beam) {
        std::size_t taken = 0;
        for (const auto& [score, cell] : Ranked(state)) {
          if (taken == budget_.line_logic_per_design) break;
          TState child = Changed(state, cell);
          if (!seen.insert(child.changes).second) continue;
          child.open = score;
          children.push_back(std::move(child));
          ++taken;
        }
        if (OutOfTime()) break;
      }
      if (children.empty()) break;
      std::sort(children.begin(), children.end(), Better);
      if (children.front().open == 0) {
        found = std::move(children.front());
        return true;
      }
      children.resize(std::min(children.size(), budget_.beam));
      for (TState& child : children) OpenByLineLogic(child);
      beam = std::move(children);
    }
    return false;
  }

 private:
  static void OpenByLineLogic(TState& state) {
    TLineLogic line_logic = SolveByLineLogic(state.puzzle, false);
    state.open_cells = std::move(line_logic.cells);
    state.open = state.open_cells.size() - line_logic.settled;
  }

  const TRepairBudget& budget_;
  const TStopSignal* stop_;
  const TStopSignal* question_stop_;  // for a question: the caller's stop, or the time up
  const TClock::time_point deadline_;
  bool out_of_time_ = false;
};

// The state checked, as a suggestion: nothing when the check was stopped or does not bear out
// the search (the design not a solution of its clues, or a `?` cell where none was found).
std::optional<TSuggestion> Verified(TState state, const TStopSignal* stop) {
  std::optional<TPuzzleCheck> check = CheckPuzzle(state.puzzle, false, stop);
  if (!check || check->solutions.empty()) return std::nullopt;
  const bool unique = check->verdict == TVerdict::kUnique;
  const std::size_t open = check->agreement ? check->agreement->differing : 0;
  if (unique && check->solutions.front() != state.design.cells) return std::nullopt;
  if (unique != (state.open == 0) || open != state.open) return std::nullopt;
  return TSuggestion{std::move(state.changes), std::move(state.design), std::move(state.puzzle),
                     std::move(*check), open};
}

}  // namespace

std::optional<TRepair> SuggestFixes(const TDesign& design, const TRepairBudget& budget,
                                    const TStopSignal* stop) {
  TSearch search(budget, stop);
  TState root{{}, design, PuzzleOfDesign(design), {}, 0, 0};
  TRepair repair;
  if (!search.Measure(root)) {
    if (search.Stopped()) return std::nullopt;
    repair.measured = false;
    repair.out_of_time = true;
    return repair;
  }
  repair.open_before = root.open;
  repair.line_logic_before = root.line_logic_open == 0;
  repair.line_logic_found = repair.line_logic_before;

  std::vector<TState> unique;
  TState closest;
  if (root.open > 0 && !search.FewestChanges(root, unique, closest)) return std::nullopt;
  // Among equals, line logic's first: the easier design of the same cost.
  std::stable_sort(unique.begin(), unique.end(), [](const TState& a, const TState& b) {
    return (a.line_logic_open == 0) > (b.line_logic_open == 0);
  });
  for (TState& state : unique) {
    if (repair.suggestions.size() >= budget.most_suggestions) break;
    std::optional<TSuggestion> suggestion = Verified(std::move(state), stop);
    if (search.Stopped()) return std::nullopt;
    if (!suggestion) continue;
    repair.line_logic_found = repair.line_logic_found || suggestion->LineLogic();
    repair.suggestions.push_back(std::move(*suggestion));
  }
  if (root.open > 0 && repair.suggestions.empty() && !closest.changes.empty()) {
    std::optional<TSuggestion> suggestion = Verified(std::move(closest), stop);
    if (search.Stopped()) return std::nullopt;
    if (suggestion) repair.suggestions.push_back(std::move(*suggestion));
  }

  if (!repair.line_logic_found) {
    std::vector<TState> starts = {root};
    for (const TSuggestion& suggestion : repair.suggestions) {
      if (starts.size() < budget.beam) {
        starts.push_back({suggestion.changes, suggestion.design, suggestion.puzzle, {}, 0, 0});
      }
    }
    TState found;
    if (search.LineLogicChanges(std::move(starts), found)) {
      std::optional<TSuggestion> suggestion = Verified(std::move(found), stop);
      if (search.Stopped()) return std::nullopt;
      if (suggestion && suggestion->LineLogic()) {
        repair.line_logic_found = true;
        repair.suggestions.push_back(std::move(*suggestion));
      }
    }
  }
  repair.out_of_time = search.OutOfTime() && !repair.line_logic_found;
  return repair;
}
