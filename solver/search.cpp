// The search lists solutions in the order of a plain row-by-row walk: rows top to bottom, each
// through its arrangements in increasing code order. It is fast because it never enters a
// branch without a solution. Every column is a small state machine (TColumnStates), so the rows
// placed so far come down to one state per column; the number of ways to complete the grid
// from such a tuple of states is counted once and remembered. The listing then follows only
// branches whose count is above zero, and the total is known before the first line is listed.
#include "solver/search.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

#include "solver/arrangements.h"
#include "solver/column_states.h"
#include "solver/narrowing.h"
#include "solver/puzzle_state.h"

namespace {

// The columns' states packed in one word, five bits a column (a column has fewer than 32 states
// at any depth), column 1 lowest.
using TStates = uint64_t;
constexpr int kStateBits = 5;
constexpr TStates kStateMask = (TStates{1} << kStateBits) - 1;

int StateOf(TStates states, int column) {
  return static_cast<int>((states >> (kStateBits * (column - 1))) & kStateMask);
}

class TRowSearch {
 public:
  TRowSearch(int first_row, const OneBased<std::vector<TLine>, kGridSize>& row_options,
             const OneBased<std::vector<TRunMask>, kGridSize>& column_options,
             TSolutionListing& listing, int64_t listed_limit)
      : first_row_(first_row),
        row_options_(row_options),
        listing_(listing),
        listed_limit_(listed_limit) {
    for (int r = first_row; r <= kGridSize; ++r) {
      for (const TLine& line : row_options[r]) {
        row_masks_[r].push_back(RunMask(line));
        row_texts_[r].push_back(GridLine(line));
      }
    }
    for (int c = 1; c <= kGridSize; ++c) columns_.emplace_back(column_options[c]);
  }

  // Lists the solutions and returns how many there are in all.
  int64_t Run() {
    TStates start = 0;
    for (int c = 1; c <= kGridSize; ++c) {
      int state = columns_[Index(c)].Start();
      // Rows above the first searched one are already placed.
      for (int r = 1; r < first_row_ && state != TColumnStates::kDead; ++r) {
        state = columns_[Index(c)].Next(r, state, RowLines[r].Cells[c] == RunCell);
      }
      if (state == TColumnStates::kDead) return 0;
      start |= static_cast<TStates>(state) << (kStateBits * (c - 1));
    }
    int64_t total = Count(first_row_, start);
    if (total > 0 && listed_limit_ > 0) List(first_row_, start);
    return total;
  }

 private:
  static std::size_t Index(int one_based) { return static_cast<std::size_t>(one_based - 1); }

  // The columns' states after the row's run cells are placed, or false when a column dies.
  bool Step(int row, TStates states, TRunMask runs, TStates& next) const {
    next = 0;
    for (int c = 1; c <= kGridSize; ++c) {
      int state = columns_[Index(c)].Next(row, StateOf(states, c), (runs >> (c - 1)) & 1u);
      if (state == TColumnStates::kDead) return false;
      next |= static_cast<TStates>(state) << (kStateBits * (c - 1));
    }
    return true;
  }

  // The cells of the row that the columns allow to be run cells, and those they allow as gaps.
  void Allowed(int row, TStates states, TRunMask& may_run, TRunMask& may_gap) const {
    may_run = 0;
    may_gap = 0;
    for (int c = 1; c <= kGridSize; ++c) {
      const TColumnStates& column = columns_[Index(c)];
      int state = StateOf(states, c);
      if (column.Next(row, state, true) != TColumnStates::kDead) may_run |= 1u << (c - 1);
      if (column.Next(row, state, false) != TColumnStates::kDead) may_gap |= 1u << (c - 1);
    }
  }

  // Calls visit(index, next states) for each arrangement of the row, in code order, that keeps
  // every column alive.
  template <typename Visit>
  void ForEachFit(int row, TStates states, Visit visit) const {
    TRunMask may_run = 0;
    TRunMask may_gap = 0;
    Allowed(row, states, may_run, may_gap);
    const TRunMask must_run = kFullLine & ~may_gap;
    const std::vector<TRunMask>& masks = row_masks_[row];
    for (std::size_t i = 0; i < masks.size(); ++i) {
      TRunMask runs = masks[i];
      if ((runs & ~may_run) != 0 || (must_run & ~runs) != 0) continue;
      TStates next = 0;
      if (!Step(row, states, runs, next)) continue;
      if (!visit(i, next)) return;
    }
  }

  // False when some row below this one has no arrangement left that suits the cells the
  // columns force on it. A cheap look ahead that cuts most dead states before they are counted.
  bool RowsBelowCanFit(int row, TStates states) {
    OneBased<TRunMask, kGridSize> forced_run{};
    OneBased<TRunMask, kGridSize> forced_gap{};
    const TRunMask rows_below = kFullLine & ~((1u << row) - 1);
    for (int c = 1; c <= kGridSize; ++c) {
      const TColumnStates& column = columns_[Index(c)];
      int state = StateOf(states, c);
      TRunMask run_rows = rows_below & ~column.MayGapFrom(row, state);
      TRunMask gap_rows = rows_below & ~column.MayRunFrom(row, state);
      for (; run_rows != 0; run_rows &= run_rows - 1) {
        forced_run[std::countr_zero(run_rows) + 1] |= 1u << (c - 1);
      }
      for (; gap_rows != 0; gap_rows &= gap_rows - 1) {
        forced_gap[std::countr_zero(gap_rows) + 1] |= 1u << (c - 1);
      }
    }
    for (int r = row + 1; r <= kGridSize; ++r) {
      if ((forced_run[r] | forced_gap[r]) != 0 && !RowCanFit(r, forced_run[r], forced_gap[r])) {
        return false;
      }
    }
    return true;
  }

  // Whether some arrangement of the row has run cells in all of must_run and none in must_gap.
  bool RowCanFit(int row, TRunMask must_run, TRunMask must_gap) {
    auto [found, added] = fits_[row].try_emplace(must_run << kLineLength | must_gap, false);
    if (added) {
      for (TRunMask runs : row_masks_[row]) {
        if ((runs & must_gap) == 0 && (must_run & ~runs) == 0) {
          found->second = true;
          break;
        }
      }
    }
    return found->second;
  }

  // Ways to place rows row..10 below columns in these states. Past row 10 every live state is
  // a complete column, since a column's last transition leads only to accepted lines.
  int64_t Count(int row, TStates states) {
    if (row > kGridSize) return 1;
    auto [found, added] = counts_[row].try_emplace(states, 0);
    if (!added) return found->second;
    if (!RowsBelowCanFit(row, states)) return 0;
    int64_t ways = 0;
    ForEachFit(row, states, [&](std::size_t, TStates next) {
      ways += Count(row + 1, next);
      return true;
    });
    found->second = ways;  // only deeper rows' tables grew meanwhile, so found is still valid
    return ways;
  }

  // Lists solutions below this point in order; false once the listing limit is reached.
  bool List(int row, TStates states) {
    if (row > kGridSize) return ListSolution();
    bool go_on = true;
    ForEachFit(row, states, [&](std::size_t index, TStates next) {
      if (row < kGridSize && counts_[row + 1].at(next) == 0) return true;
      chosen_[row] = index;
      go_on = List(row + 1, next);
      return go_on;
    });
    return go_on;
  }

  bool ListSolution() {
    ++SolutionCount;
    for (int r = first_row_; r <= kGridSize; ++r) RowLines[r] = row_options_[r][chosen_[r]];
    listing_.Append(SolutionHeader(SolutionCount));
    for (int r = 1; r <= kGridSize; ++r) {
      listing_.Append(r < first_row_ ? GridLine(RowLines[r]) : row_texts_[r][chosen_[r]]);
    }
    return SolutionCount < listed_limit_;
  }

  int first_row_;
  const OneBased<std::vector<TLine>, kGridSize>& row_options_;
  TSolutionListing& listing_;
  int64_t listed_limit_;
  OneBased<std::vector<TRunMask>, kGridSize> row_masks_;
  OneBased<std::vector<std::string>, kGridSize> row_texts_;
  std::vector<TColumnStates> columns_;
  OneBased<std::unordered_map<TStates, int64_t>, kGridSize> counts_;  // [row][states]
  OneBased<std::unordered_map<uint32_t, bool>, kGridSize> fits_;      // [row][must run, must gap]
  OneBased<std::size_t, kGridSize> chosen_{};  // the arrangement index of each row
};

}  // namespace

void SolveFromRow(int depth, TSolutionListing& listing, int64_t listed_limit) {
  TLineOptions options;
  OneBased<std::vector<TLine>, kGridSize> row_options;
  for (int r = 1; r <= kGridSize; ++r) {
    if (r < depth) {
      options.Rows[r] = {RunMask(RowLines[r])};  // placed already
      continue;
    }
    row_options[r] = WalkArrangements(RowClues[r]);
    for (const TLine& line : row_options[r]) options.Rows[r].push_back(RunMask(line));
  }
  for (int c = 1; c <= kGridSize; ++c) options.Columns[c] = MatchingLines(ColClues[c]);
  NarrowToEachOther(options);
  for (int r = depth; r <= kGridSize; ++r) {
    std::erase_if(row_options[r], [&](const TLine& line) {
      return std::find(options.Rows[r].begin(), options.Rows[r].end(), RunMask(line)) ==
             options.Rows[r].end();
    });
  }
  int64_t total = TRowSearch(depth, row_options, options.Columns, listing, listed_limit).Run();
  SolutionCount = total;
  if (depth <= kGridSize) RowLines[depth].Code = CodeExhausted;
}

std::string SolutionHeader(int64_t number) {
  return "找到方案" + std::to_string(number);
}

std::string GridLine(const TLine& row) {
  std::string text;
  text.reserve(3 * kLineLength);
  for (int i = 1; i <= kLineLength; ++i) text += row.Cells[i] == GapCell ? "雷" : "空";
  return text;
}
