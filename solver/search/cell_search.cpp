#include "solver/search/cell_search.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solver/count/frontier_count.h"
#include "solver/lines/line_automaton.h"
#include "solver/lines/line_propagation.h"
#include "solver/search/independent_parts.h"
#include "solver/search/portfolio.h"

namespace {

// An exact total's first turn counts up to this many solutions one by one.
constexpr unsigned long long kOneByOneFirst = 10'000;
// Below this many solutions a node's solutions are found ahead of the walk and listed at once.
constexpr std::size_t kFewBelowNode = 64;
// How many dead ends each solution listed buys the walk before it asks ahead, as in plain
// guessing (probe_search.cpp).
constexpr unsigned long long kDeadEndsPerSolution = 4;

// The listing's order of two solutions: at the first cell where they differ, a run comes first.
bool ListedBefore(const std::vector<TCellSet>& a, const std::vector<TCellSet>& b) {
  auto differ = std::mismatch(a.begin(), a.end(), b.begin());
  return differ.first != a.end() && *differ.first == kMayBeRun;
}

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// The gaps between a clue's runs.
long long Gaps(const TRuns& runs) {
  return runs.empty() ? 0 : static_cast<long long>(runs.size()) - 1;
}

// Takes nothing: for a search that only counts.
class TNothingListed final : public TSolutionSink {
 public:
  bool Take(const TGrid&) override { return true; }
};

class TCellSearch {
 public:
  // `known`, if not empty, is what every solution the search is after has (row by row): it
  // starts there in place of a grid where nothing is known.
  TCellSearch(const TPuzzle& puzzle, TSolutionSink& sink, const TSearchLimits& limits,
              const TStopSignal* stop, const TCellSearchTuning& tuning,
              std::vector<TCellSet> known = {})
      : puzzle_(puzzle),
        width_(puzzle.width),
        height_(puzzle.height),
        sink_(sink),
        limits_(limits),
        stop_(stop),
        tuning_(tuning),
        cells_(puzzle, tuning.probe.remember_lines, tuning.probe.line_cache_bytes),
        portfolio_(puzzle, tuning.probe, tuning.plain_dead_ends, tuning.cdcl),
        progress_(U(puzzle.height + 1)),
        grid_(puzzle.width, puzzle.height),
        known_(std::move(known)) {
    columns_.reserve(U(width_));
    for (const TRuns& runs : puzzle.columns) columns_.emplace_back(runs);
    progress_[0].assign(U(width_), TLineAutomaton::kStart);
    // A failed propagation is then a dead end or a stop; Stopped() tells which.
    cells_.StopWith(stop);
  }

  TSearchOutcome Run() {
    if (!Start())
      return Stopped() ? TSearchOutcome{0, 0, end_} : TSearchOutcome{0, 0, TSearchEnd::kComplete};
    // Nothing to list: any order will do, so the search that picks its own order counts.
    if (limits_.listed && *limits_.listed == 0 && tuning_.probe_when_counting) {
      if (limits_.counted) return CountedUpTo(*limits_.counted);
      if (std::optional<TCount> total = ExactTotal()) return {*total, 0, TSearchEnd::kComplete};
      // Stopped: at least as many as the turns of counting one by one found.
      if (Stopped()) return {std::max(found_, at_least_), listed_, end_};
      return Counted(std::nullopt);
    }
    // A total that is wanted in full, beside at most a bounded listing: count first, exactly
    // however many solutions there are, and walk only to list.
    if (!limits_.counted && limits_.listed) {
      std::optional<TCount> total = ExactTotal();
      if (Stopped()) return {found_, listed_, end_};
      if (total) {
        if (*total > 0 && *limits_.listed > 0) {
          limits_.counted = *limits_.listed;
          Walk();
          if (end_ == TSearchEnd::kReachedMax) end_ = TSearchEnd::kComplete;
          if (end_ != TSearchEnd::kComplete) return {found_, listed_, end_};
        }
        return {*total, listed_, TSearchEnd::kComplete};
      }
    }
    Walk();
    return {found_, listed_, end_};
  }

  // The exact total when ExactTotal establishes it; past its budgets, kReachedMax with the
  // most solutions it found.
  TSearchOutcome TotalWithinBudgets() {
    if (!Start())
      return Stopped() ? TSearchOutcome{0, 0, end_} : TSearchOutcome{0, 0, TSearchEnd::kComplete};
    if (std::optional<TCount> total = ExactTotal()) return {*total, 0, TSearchEnd::kComplete};
    if (Stopped()) return {std::max(found_, at_least_), 0, end_};
    return {at_least_, 0, TSearchEnd::kReachedMax};
  }

 private:
  // Line solving from a grid where nothing is known; false when it shows there is no solution
  // or the stop is raised.
  bool Start() {
    // Rows and columns count the same cells: clues that disagree on how many have no solution.
    long long row_cells = 0;
    long long column_cells = 0;
    for (const TRuns& runs : puzzle_.rows) row_cells += CellsNeeded(runs) - Gaps(runs);
    for (const TRuns& runs : puzzle_.columns) column_cells += CellsNeeded(runs) - Gaps(runs);
    if (row_cells != column_cells) return false;
    cells_.Load(known_.empty() ? std::vector<TCellSet>(U(width_ * height_), kUnknown) : known_);
    if (!cells_.Propagate()) return false;
    portfolio_.SetRoot(cells_.Cells());
    return true;
  }

  // Solutions counted up to `most`, as counting one by one would end: `most` and kReachedMax
  // once there are that many, else the exact total. A bound within the first turn of one by
  // one counting is left to it; past that the exact total's turns (frontiers and parts) may
  // settle it far sooner than counting to the bound.
  TSearchOutcome CountedUpTo(const TCount& most) {
    if (most <= kOneByOneFirst) return Counted(most);
    std::optional<TCount> total = ExactTotal(most);
    if (Stopped()) return {found_, listed_, end_};
    if (!total) return Counted(most);
    if (*total >= most) return {most, 0, TSearchEnd::kReachedMax};
    return {*total, 0, TSearchEnd::kComplete};
  }

  // Solutions counted up to `bound` by the search in its own order.
  TSearchOutcome Counted(const std::optional<TCount>& bound) {
    TProbeOutcome outcome = OwnOrder(bound, 0, TCdclLooksFor::kEvery, &sink_);
    return {outcome.found, 0, outcome.end};
  }

  // Solutions below the node, up to `bound`, the first `keep` of them kept, from the engines
  // that pick their own order.
  TProbeOutcome OwnOrder(const std::optional<TCount>& bound, std::size_t keep,
                         TCdclLooksFor looks_for = TCdclLooksFor::kEvery,
                         TSolutionSink* progress = nullptr) {
    return portfolio_.Solutions(cells_.Cells(), bound, keep, looks_for, stop_, progress);
  }

  // The exact number of solutions when it can be had: by counting them one by one when they
  // are few, else by adding up frontiers. Either can take long before it gives up, so they
  // take turns with growing budgets. When the open cells fall apart into parts that no line
  // ties together, each part is counted so on its own and the total is their product. Nothing
  // when all give up or the stop is raised. With a bound, counting goes no further than it
  // where it can, and reaching it gives the bound: the total is at least that.
  std::optional<TCount> ExactTotal(const std::optional<TCount>& bound = std::nullopt) {
    if (!tuning_.count_parts) return TurnsTotal({cells_.Cells(), 0}, bound);
    if (!parts_) parts_ = IndependentParts(puzzle_, cells_.Cells(), stop_);
    if (!parts_) {
      end_ = TSearchEnd::kStopped;
      return std::nullopt;
    }
    if (parts_->size() < 2) return TurnsTotal({cells_.Cells(), 0}, bound);
    return PartsTotal(bound);
  }

  // A node whose solutions are being counted: its cells, and how many were found so far.
  struct TCounting {
    std::vector<TCellSet> cells;
    TCount at_least;     // solutions found by counting one by one (a lower bound), or the total
    bool exact = false;  // at_least is the total
    double frontier_bytes = 0;  // what the frontiers would need, guessed when they last gave up
  };

  // The turns of an exact total, in order: counting one by one up to a number of solutions,
  // then by frontiers within a share of their memory budget.
  struct TTurn {
    unsigned long long solutions;  // counting one by one: at most so many
    std::size_t frontier_share;    // then frontiers: within this share of their memory budget
                                   // (0: none, when the whole budget has been tried already)
  };
  static constexpr TTurn kTurnsOf[] = {{kOneByOneFirst, 16}, {kOneByOneFirst, 1}, {1'000'000, 0}};

  // One turn for the node `counting`: true when it settled the exact total (counting.exact);
  // false when it gave up or the stop was raised (Stopped()). With a bound within the turn's
  // solutions, counting one by one stops at it, and reaching it counts as exact.
  bool CountTurn(const TTurn& turn, TCounting& counting, const std::optional<TCount>& bound) {
    // An earlier turn has counted as many one by one already: only the frontiers are new.
    if (counting.at_least < TCount{turn.solutions}) {
      const bool bounded = bound && *bound <= TCount{turn.solutions};
      TProbeOutcome few =
          portfolio_.Solutions(counting.cells, bounded ? *bound : TCount{turn.solutions}, 0,
                               TCdclLooksFor::kEvery, stop_, &sink_);
      if (few.end == TSearchEnd::kComplete || (bounded && few.end == TSearchEnd::kReachedMax)) {
        counting.at_least = few.found;
        counting.exact = true;
        return true;
      }
      counting.at_least = std::max(counting.at_least, few.found);
      if (few.end == TSearchEnd::kStopped) {
        end_ = TSearchEnd::kStopped;
        return false;
      }
    }
    if (turn.frontier_share == 0) return false;
    TFrontierBudget budget;
    budget.bytes /= turn.frontier_share;
    // A smaller budget's frontiers grew so fast that this one is not worth trying either.
    if (counting.frontier_bytes > static_cast<double>(budget.bytes)) return false;
    double shortfall = 0;
    std::optional<TCount> total = FrontierCount(puzzle_, counting.cells, budget, stop_, &shortfall);
    counting.frontier_bytes = shortfall * static_cast<double>(budget.bytes);
    if (Stopped() || !total) return false;
    counting.at_least = std::move(*total);
    counting.exact = true;
    return true;
  }

  // The exact total of the node `counting` by the turns in order.
  std::optional<TCount> TurnsTotal(TCounting counting, const std::optional<TCount>& bound) {
    for (const TTurn& turn : kTurnsOf) {
      if (CountTurn(turn, counting, bound)) return counting.at_least;
      at_least_ = std::max(at_least_, counting.at_least);
      if (Stopped()) return std::nullopt;
    }
    return std::nullopt;
  }

  // The number of solutions as the product of each part's number (parts_ holds two or more).
  // Each part is counted with the others fixed to one solution of theirs, by the turns, every
  // part through one turn before any takes the next. Nothing when a part's count gives up, or
  // the stop is raised; the product of what was found then is a lower bound (at_least_).
  std::optional<TCount> PartsTotal(const std::optional<TCount>& bound) {
    const std::vector<TCellSet> root = cells_.Cells();
    TProbeOutcome one = OwnOrder(TCount{1}, 1, TCdclLooksFor::kOne);
    if (one.end == TSearchEnd::kStopped) {
      end_ = TSearchEnd::kStopped;
      return std::nullopt;
    }
    if (one.found == 0) return TCount{0};
    const std::vector<TCellSet>& solution = one.kept.front();
    std::vector<TCounting> parts;
    for (const std::vector<std::size_t>& part : *parts_) {
      TCounting counting{solution, 1, false};
      for (std::size_t cell : part) counting.cells[cell] = root[cell];
      parts.push_back(std::move(counting));
    }
    for (const TTurn& turn : kTurnsOf) {
      for (TCounting& part : parts) {
        if (part.exact) continue;
        // The parts' counts only multiply: a bound is of no use to one part.
        CountTurn(turn, part, std::nullopt);
        if (Stopped()) break;
      }
      TCount product = 1;
      bool exact = true;
      for (const TCounting& part : parts) {
        product *= part.at_least;
        exact = exact && part.exact;
      }
      if (exact) return product;
      at_least_ = std::max(at_least_, product);
      if (Stopped()) return std::nullopt;
      if (bound && product >= *bound) return *bound;
    }
    return std::nullopt;
  }

  // One decision on the way down: the cell, which values were tried, and what was found below.
  struct TFrame {
    int cell;
    int row;
    int tried = 0;  // 1 after the run cell, 2 after the gap
    std::size_t trail_mark;
    TCount count = 0;
    std::string key;  // the remembered-count key when every row above is known, else empty
  };

  // --- The walk -----------------------------------------------------------------------------

  void Walk() {
    TCount root_count;
    if (Enter(0, 0, root_count)) Descend();
  }

  bool Listing() const { return !limits_.listed || listed_ < *limits_.listed; }

  bool Stopped() {
    if (end_ == TSearchEnd::kComplete && stop_ != nullptr && stop_->Requested())
      end_ = TSearchEnd::kStopped;
    return end_ != TSearchEnd::kComplete;
  }

  void AddFound(const TCount& count) {
    found_ += count;
    if (limits_.counted && found_ >= *limits_.counted) {
      found_ = *limits_.counted;
      end_ = TSearchEnd::kReachedMax;
    }
  }

  void TakeSolution(const std::vector<TCellSet>& cells) {
    ++taken_;
    if (Listing()) {
      for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c)
          grid_.SetRun(r + 1, c + 1, cells[U(r * width_ + c)] == kMayBeRun);
      }
      if (!sink_.Take(grid_)) {
        end_ = TSearchEnd::kSinkRefused;
        return;
      }
      ++listed_;
    }
    AddFound(1);
  }

  // The column progress after `row` rows, from what it was after `from` rows.
  void AdvanceProgress(int from, int row) {
    for (int r = from; r < row; ++r) {
      progress_[U(r + 1)].resize(U(width_));
      for (int c = 0; c < width_; ++c) {
        progress_[U(r + 1)][U(c)] =
            columns_[U(c)].Next(progress_[U(r)][U(c)], cells_.Cell(U(r * width_ + c)) == kMayBeRun);
      }
    }
  }

  std::string KeyAt(int row) const {
    std::string key(2 * U(width_ + 1), '\0');
    const auto put = [&key](std::size_t at, uint16_t value) {
      key[2 * at] = static_cast<char>(value & 0xFF);
      key[2 * at + 1] = static_cast<char>(value >> 8);
    };
    put(0, static_cast<uint16_t>(row));
    for (int c = 0; c < width_; ++c) put(U(c + 1), progress_[U(row)][U(c)]);
    return key;
  }

  // Arrives at the node after a decision in parent_row (0 for the root). Pushes a frame when
  // the node needs a decision of its own; otherwise gives its count in `count`.
  bool Enter(int from_cell, int parent_row, TCount& count) {
    count = 0;
    if (Stopped()) return false;
    int cell = from_cell;
    const int cells = width_ * height_;
    while (cell < cells && cells_.Cell(U(cell)) != kUnknown) ++cell;
    if (cell == cells) {
      TakeSolution(cells_.Cells());
      count = 1;
      return false;
    }
    const int row = cell / width_;
    std::string key;
    if (row > parent_row || from_cell == 0) {
      // Every row above `row` is known: the ways on depend only on the columns' progress.
      AdvanceProgress(parent_row, row);
      key = KeyAt(row);
      if (auto known = memo_.find(key); known != memo_.end()) {
        if (known->second == 0 || !Listing()) {
          count = known->second;
          AddFound(count);
          return false;
        }
      }
    }
    if (Asking() && !WitnessAgrees()) {
      if (BeforeWitness(U(cell))) return false;
      if (!Find(count)) return false;
    }
    frames_.push_back(TFrame{cell, row, 0, cells_.Mark(), 0, std::move(key)});
    return true;
  }

  // Whether the walk asks ahead before it enters a node. It starts as plain guessing in its own
  // order, which needs no question (the first solution of a puzzle with few dead ends, such as
  // every clue "1", comes as soon as by any search), and asks from the moment dead ends
  // outnumber the probing search's allowance for plain guessing and a few for each solution.
  bool Asking() {
    if (!tuning_.find_before_walking) return false;
    if (!asking_ && dead_ends_ > static_cast<unsigned long long>(tuning_.plain_dead_ends) +
                                     kDeadEndsPerSolution * taken_)
      asking_ = true;
    return asking_;
  }

  // Whether the last solution found ahead of the walk agrees with everything known here, so
  // that the node is known to lead to a solution.
  bool WitnessAgrees() const {
    if (witness_.empty()) return false;
    const std::vector<TCellSet>& cells = cells_.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if ((cells[i] & witness_[i]) == 0) return false;
    }
    return true;
  }

  // Whether every solution below the node would come before the witness in the listing's
  // order, at a cell where the witness agrees with the first solution below the node it was
  // found for: then there is none, since the walk has passed every node before that one. The
  // cells before `first_unknown` are known.
  bool BeforeWitness(std::size_t first_unknown) const {
    const std::vector<TCellSet>& cells = cells_.Cells();
    const std::size_t end = std::min(first_unknown, witness_in_order_until_);
    for (std::size_t i = 0; i < end; ++i) {
      if (cells[i] != witness_[i]) return cells[i] == kMayBeRun;
    }
    return false;
  }

  // Looks below the node with the search that picks its own order, which finds solutions or
  // dead ends far sooner than walking in order. When the node has only a few solutions they
  // are all found, and listed here in order (false, with their number in `count`); otherwise
  // the first one found goes ahead of the walk as a witness that the node is worth walking.
  bool Find(TCount& count) {
    // Until the first solution is listed, one is enough: it shows sooner. After, the few below
    // a node are found at once. The CDCL engine answers with the first solution in order.
    const std::size_t few = taken_ == 0 ? 0 : kFewBelowNode;
    TProbeOutcome outcome = OwnOrder(TCount{few + 1}, std::max<std::size_t>(few, 1),
                                     tuning_.cdcl.first_on_its_own ? TCdclLooksFor::kFirstOnItsOwn
                                                                   : TCdclLooksFor::kFirstInOrder);
    if (outcome.end == TSearchEnd::kStopped) {
      end_ = TSearchEnd::kStopped;
      return false;
    }
    if (outcome.end == TSearchEnd::kReachedMax) {
      witness_ = std::move(outcome.kept.front());
      witness_in_order_until_ = outcome.in_order_until;
      return true;
    }
    std::sort(outcome.kept.begin(), outcome.kept.end(), ListedBefore);
    for (const std::vector<TCellSet>& solution : outcome.kept) {
      if (end_ != TSearchEnd::kComplete) break;
      TakeSolution(solution);
    }
    count = outcome.found;
    return false;
  }

  void Remember(std::string key, const TCount& count) {
    const std::size_t cost = key.size() + sizeof(TCount) + 64;
    if (memo_bytes_ + cost > tuning_.memo_budget) return;
    memo_bytes_ += cost;
    memo_.emplace(std::move(key), count);
  }

  void Descend() {
    while (!frames_.empty() && !Stopped()) {
      TFrame& frame = frames_.back();
      if (frame.tried == 2) {
        cells_.Undo(frame.trail_mark);
        TCount count = std::move(frame.count);
        if (!frame.key.empty()) Remember(std::move(frame.key), count);
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().count += count;
        continue;
      }
      cells_.Undo(frame.trail_mark);
      const TCellSet value = frame.tried == 0 ? kMayBeRun : kMayBeGap;
      ++frame.tried;
      cells_.Set(U(frame.cell), value);
      if (!cells_.Propagate()) {
        ++dead_ends_;
        continue;
      }
      const int from = frame.cell + 1;
      const int row = frame.row;
      TCount count;
      // Enter may push a frame and so move `frame`; only the copies above are used after it.
      if (!Enter(from, row, count)) frames_.back().count += count;
    }
  }

  const TPuzzle& puzzle_;
  int width_;
  int height_;
  TSolutionSink& sink_;
  TSearchLimits limits_;
  const TStopSignal* stop_;
  TCellSearchTuning tuning_;

  TLinePropagation cells_;
  TPortfolio portfolio_;
  std::optional<std::vector<std::vector<std::size_t>>> parts_;  // of the root, once asked for
  std::vector<TCellSet> witness_;  // a solution found ahead of the walk, or empty
  // The witness agrees with the first solution below the node it was found for at every cell
  // before this one.
  std::size_t witness_in_order_until_ = 0;

  std::vector<TLineAutomaton> columns_;
  std::vector<std::vector<uint16_t>> progress_;  // [rows known][column]
  std::unordered_map<std::string, TCount> memo_;
  std::size_t memo_bytes_ = 0;

  std::vector<TFrame> frames_;
  unsigned long long dead_ends_ = 0;  // decisions that line solving showed lead nowhere
  unsigned long long taken_ = 0;      // solutions the walk has come to (listed or counted)
  bool asking_ = false;               // asking ahead (Asking)
  TGrid grid_;
  TCount found_ = 0;
  TCount listed_ = 0;
  TCount at_least_ = 0;  // solutions ExactTotal found before it gave up
  TSearchEnd end_ = TSearchEnd::kComplete;
  std::vector<TCellSet> known_;  // where the search starts, or empty: nothing known
};

}  // namespace

TSearchOutcome CellSearch(const TPuzzle& puzzle, TSolutionSink& sink, const TSearchLimits& limits,
                          const TStopSignal* stop, const TCellSearchTuning& tuning) {
  return TCellSearch(puzzle, sink, limits, stop, tuning).Run();
}

TSearchOutcome CellSearchTotal(const TPuzzle& puzzle, const TStopSignal* stop,
                               const TCellSearchTuning& tuning) {
  TNothingListed nothing;
  // The zero is made in place: GCC 12 at -O2 takes a temporary TCount{0}'s destructor, inlined
  // here, for a read of its uninitialised limbs (-Wmaybe-uninitialized), which it is not.
  const TSearchLimits nothing_listed{std::optional<TCount>(std::in_place, 0), std::nullopt};
  return TCellSearch(puzzle, nothing, nothing_listed, stop, tuning).TotalWithinBudgets();
}

TSearchOutcome CellSearchCount(const TPuzzle& puzzle, const std::vector<TCellSet>& known,
                               const std::optional<TCount>& counted, const TStopSignal* stop,
                               const TCellSearchTuning& tuning) {
  TNothingListed nothing;
  const TSearchLimits nothing_listed{std::optional<TCount>(std::in_place, 0), counted};
  TCellSearch search(puzzle, nothing, nothing_listed, stop, tuning, known);
  return counted ? search.Run() : search.TotalWithinBudgets();
}
