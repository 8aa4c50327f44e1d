// The search lists solutions in the order of a plain row-by-row walk: rows top to bottom, each
// through its arrangements in increasing code order. It is fast because it never enters a
// branch without a solution:
// - Every column is a small state machine (TColumnStates), so the rows placed so far come down
//   to one state per column, and the number of ways to complete the grid from such a tuple of
//   states is counted once and remembered.
// - Before a tuple is counted, the rows still to place and the lines its states leave open to
//   each column are narrowed against each other until nothing changes; most dead tuples die
//   there, before their rows are tried.
// - The listing then follows only branches whose count is above zero, and the total is known
//   before the first line is listed.
#include "solver/search/row_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <utility>

#include "solver/search/column_states.h"
#include "solver/search/state_table.h"

namespace {

// A row has at most 56 arrangements, so a 10 x 10 puzzle has at most 56^10 (about 3.0e17)
// solutions: counts fit 64 bits here.
static_assert(56.0 * 56 * 56 * 56 * 56 * 56 * 56 * 56 * 56 * 56 < 9.2e18);

// The limits as 64-bit numbers: a limit past every possible count is no limit.
int64_t Bounded(const std::optional<TCount>& limit) {
  if (!limit || *limit >= INT64_MAX) return INT64_MAX;
  return static_cast<int64_t>(*limit);
}

// The columns' states packed in one word, five bits a column (a column has fewer than 32 states
// at any depth), column 1 lowest.
using TStates = uint64_t;
constexpr int kStateBits = 5;
constexpr TStates kStateMask = (TStates{1} << kStateBits) - 1;

int StateOf(TStates states, int column) {
  return static_cast<int>((states >> (kStateBits * (column - 1))) & kStateMask);
}

std::size_t Index(int one_based) {
  return static_cast<std::size_t>(one_based - 1);
}

class TRowSearch {
 public:
  TRowSearch(const TRowOptions& row_options, const TColumnLines& column_lines, TSolutionSink& sink,
             int64_t listed_limit, const TStopSignal* stop)
      : sink_(sink), listed_limit_(listed_limit), stop_(stop) {
    for (int r = 1; r <= kLineLength; ++r) {
      assert(row_options[r].size() <= kMaxArrangements);
      for (const TLine& line : row_options[r]) {
        const TLineSet bit = TLineSet{1} << row_masks_[r].size();
        const TRunMask runs = RunMask(line);
        for (int c = 1; c <= kLineLength; ++c) row_with_[r][c][(runs >> (c - 1)) & 1u] |= bit;
        all_of_row_[r] |= bit;
        row_masks_[r].push_back(runs);
        std::array<uint8_t, kLineLength> cells{};
        for (int c = 1; c <= kLineLength; ++c) cells[Index(c)] = (runs >> (c - 1)) & 1u;
        row_cells_[r].push_back(cells);
      }
    }
    columns_.reserve(kLineLength);
    for (int c = 1; c <= kLineLength; ++c) columns_.emplace_back(column_lines[c]);
  }

  // Lists the solutions and returns how many there are in all; nothing once stopped or refused.
  std::optional<int64_t> Run() {
    int rows_bring = 0;
    for (int r = 1; r <= kLineLength; ++r) {
      if (row_masks_[r].empty()) return 0;
      rows_bring += std::popcount(row_masks_[r].front());
    }
    int columns_need = 0;
    TStates start = 0;
    for (int c = 1; c <= kLineLength; ++c) {
      int state = columns_[Index(c)].Start();
      if (state == TColumnStates::kDead) return 0;
      start |= static_cast<TStates>(state) << (kStateBits * (c - 1));
      columns_need += columns_[Index(c)].RunCellsLeft(1, state);
    }
    // All arrangements of a line have the same number of run cells, so the rows must bring
    // exactly as many as the columns need; mismatched clues fail here, before any search.
    if (columns_need != rows_bring) return 0;
    int64_t total = Count(1, start);
    if (Stopped()) return std::nullopt;
    if (total > 0 && listed_limit_ > 0 && !List(1, start) && listed_ < listed_limit_)
      return std::nullopt;
    return total;
  }

 private:
  // The columns' states after the row's run cells are placed, or false when a column dies.
  bool Step(int row, TStates states, TRunMask runs, TStates& next) const {
    next = 0;
    for (int c = 1; c <= kLineLength; ++c) {
      int state = columns_[Index(c)].Next(row, StateOf(states, c), (runs >> (c - 1)) & 1u);
      if (state == TColumnStates::kDead) return false;
      next |= static_cast<TStates>(state) << (kStateBits * (c - 1));
    }
    return true;
  }

  // Narrows the arrangements of rows row..10 and the lines the columns' states leave open
  // against each other until nothing changes: an arrangement goes when a crossing line has
  // nothing left that agrees with it on their shared cell. Returns what is left to the row
  // itself, or nothing when some row or column is left with nothing.
  TLineSet Narrow(int row, TStates states) const {
    OneBased<TLineSet, kLineLength> rows{};
    OneBased<TLineSet, kLineLength> columns{};
    for (int r = row; r <= kLineLength; ++r) rows[r] = all_of_row_[r];
    for (int c = 1; c <= kLineLength; ++c)
      columns[c] = columns_[Index(c)].LinesIn(row, StateOf(states, c));
    bool changed = true;
    while (changed) {
      changed = false;
      for (int r = row; r <= kLineLength; ++r) {
        TLineSet kept = rows[r];
        for (int c = 1; c <= kLineLength; ++c) {
          const TColumnStates& column = columns_[Index(c)];
          if ((columns[c] & column.LinesWithCell(r, true)) == 0) kept &= row_with_[r][c][0];
          if ((columns[c] & column.LinesWithCell(r, false)) == 0) kept &= row_with_[r][c][1];
        }
        if (kept == 0) return 0;
        changed = changed || kept != rows[r];
        rows[r] = kept;
      }
      for (int c = 1; c <= kLineLength; ++c) {
        const TColumnStates& column = columns_[Index(c)];
        TLineSet kept = columns[c];
        for (int r = row; r <= kLineLength; ++r) {
          if ((rows[r] & row_with_[r][c][1]) == 0) kept &= column.LinesWithCell(r, false);
          if ((rows[r] & row_with_[r][c][0]) == 0) kept &= column.LinesWithCell(r, true);
        }
        if (kept == 0) return 0;
        changed = changed || kept != columns[c];
        columns[c] = kept;
      }
    }
    return rows[row];
  }

  // Ways to place rows row..10 below columns in these states. Past row 10 every live state is
  // a complete column, since a column's last transition leads only to accepted lines.
  int64_t Count(int row, TStates states) {
    if (row > kLineLength) return 1;
    // Once stopped, every count is abandoned together with the tables that hold it.
    if (Stopped()) return 0;
    bool added = false;
    TCounted& counted = counted_[row].FindOrAdd(states, added);
    if (!added) return counted.ways;
    const TLineSet options = Narrow(row, states);
    int64_t ways = 0;
    for (TLineSet left = options; left != 0; left &= left - 1) {
      TStates next = 0;
      if (Step(row, states, row_masks_[row][Index(std::countr_zero(left) + 1)], next)) {
        ways += Count(row + 1, next);
      }
    }
    // Only deeper rows' tables grew meanwhile, so counted still refers to this entry.
    counted = {ways, options};
    return ways;
  }

  // Lists the solutions below a counted tuple of states in order; false once the listing limit
  // is reached. Only arrangements that were counted, with a count above zero, are followed.
  bool List(int row, TStates states) {
    if (row > kLineLength) return ListSolution();
    if (Stopped()) return false;
    for (TLineSet left = counted_[row].Find(states)->options; left != 0; left &= left - 1) {
      const std::size_t index = Index(std::countr_zero(left) + 1);
      TStates next = 0;
      if (!Step(row, states, row_masks_[row][index], next)) continue;
      if (row < kLineLength && counted_[row + 1].Find(next)->ways == 0) continue;
      chosen_[row] = index;
      unset_from_ = std::min(unset_from_, row);
      if (!List(row + 1, next)) return false;
    }
    return true;
  }

  // False once the listing is full, or when the sink refuses the solution.
  bool ListSolution() {
    // Only the rows chosen again since the last solution change in the grid.
    for (int r = unset_from_; r <= kLineLength; ++r)
      grid_.SetRow(r, row_cells_[r][chosen_[r]].data());
    unset_from_ = kLineLength + 1;
    if (!sink_.Take(grid_)) return false;
    return ++listed_ < listed_limit_;
  }

  bool Stopped() const { return stop_ != nullptr && stop_->Requested(); }

 public:
  int64_t Listed() const { return listed_; }

 private:
  TSolutionSink& sink_;
  int64_t listed_limit_;
  int64_t listed_ = 0;
  const TStopSignal* stop_;
  TGrid grid_{kLineLength, kLineLength};
  OneBased<std::vector<TRunMask>, kLineLength> row_masks_;
  OneBased<OneBased<std::array<TLineSet, 2>, kLineLength>, kLineLength>
      row_with_{};  // [row][column][gap, run]
  OneBased<TLineSet, kLineLength> all_of_row_{};
  std::vector<TColumnStates> columns_;
  // What counting found for a tuple of states: the ways to complete the grid below it, and the
  // row's arrangements that narrowing left (the only ones worth trying again when listing).
  struct TCounted {
    int64_t ways = 0;
    TLineSet options = 0;
  };
  OneBased<TStateTable<TCounted>, kLineLength> counted_;  // [row][states]
  OneBased<std::size_t, kLineLength> chosen_{};           // the arrangement index of each row
  int unset_from_ = 1;  // the first row chosen since the grid was last set
  OneBased<std::vector<std::array<uint8_t, kLineLength>>, kLineLength> row_cells_;  // as TGrid
};

// The matching codes of each clue, worked out once per clue: puzzles often repeat clues.
class TMatchingCodes {
 public:
  TMatchingCodes() { known_.reserve(2 * kLineLength); }  // references handed out stay valid

  const std::vector<int32_t>& Of(const TClue& clue) {
    for (const auto& [known, codes] : known_) {
      if (known == clue) return codes;
    }
    return known_.emplace_back(clue, MatchingCodes(clue)).second;
  }

 private:
  std::vector<std::pair<TClue, std::vector<int32_t>>> known_;
};

}  // namespace

void ArrangeClues(const OneBased<TClue, kLineLength>& row_clues,
                  const OneBased<TClue, kLineLength>& column_clues, TRowOptions& row_options,
                  TColumnLines& column_lines) {
  TMatchingCodes matching;
  for (int r = 1; r <= kLineLength; ++r)
    row_options[r] = ArrangementsFrom(row_clues[r], matching.Of(row_clues[r]));
  for (int c = 1; c <= kLineLength; ++c) {
    column_lines[c].clear();
    for (int32_t code : matching.Of(column_clues[c]))
      column_lines[c].push_back(RunMask(LineFromCode(code)));
  }
}

TSearchOutcome SearchRows(const TRowOptions& row_options, const TColumnLines& column_lines,
                          TSolutionSink& sink, const TSearchLimits& limits,
                          const TStopSignal* stop) {
  const int64_t counted = Bounded(limits.counted);
  const int64_t listed = std::min(Bounded(limits.listed), counted);
  TRowSearch search(row_options, column_lines, sink, listed, stop);
  std::optional<int64_t> total = search.Run();
  TSearchOutcome outcome{0, search.Listed(), TSearchEnd::kComplete};
  if (!total) {
    // Stopped or refused: only what was listed is certain.
    outcome.found = search.Listed();
    outcome.end =
        stop != nullptr && stop->Requested() ? TSearchEnd::kStopped : TSearchEnd::kSinkRefused;
  } else if (limits.counted && *total >= counted) {
    // Stopped at the count asked for, as every search does, though the total is known here:
    // the same puzzle gets the same answer at every size.
    outcome.found = counted;
    outcome.end = TSearchEnd::kReachedMax;
  } else {
    outcome.found = *total;
  }
  return outcome;
}
