// The search lists solutions in the order of a plain row-by-row walk: rows top to bottom, each
// through its arrangements in increasing code order. It is fast because it never enters a
// branch without a solution. Every column is a small state machine (TColumnStates), so the rows
// placed so far come down to one state per column; the number of ways to complete the grid
// from such a tuple of states is counted once and remembered. The listing then follows only
// branches whose count is above zero, and the total is known before the first line is listed.
#include "solver/search.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "solver/arrangements.h"
#include "solver/column_states.h"
#include "solver/narrowing.h"
#include "solver/puzzle_state.h"
#include "solver/state_table.h"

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
    columns_.reserve(kGridSize);
    for (int c = 1; c <= kGridSize; ++c) columns_.emplace_back(column_options[c]);
  }

  // Lists the solutions and returns how many there are in all.
  int64_t Run() {
    int rows_bring = 0;
    for (int r = first_row_; r <= kGridSize; ++r) {
      if (row_masks_[r].empty()) return 0;
      rows_bring += std::popcount(row_masks_[r].front());
    }
    int columns_need = 0;
    TStates start = 0;
    for (int c = 1; c <= kGridSize; ++c) {
      int state = columns_[Index(c)].Start();
      // Rows above the first searched one are already placed.
      for (int r = 1; r < first_row_ && state != TColumnStates::kDead; ++r) {
        state = columns_[Index(c)].Next(r, state, RowLines[r].Cells[c] == RunCell);
      }
      if (state == TColumnStates::kDead) return 0;
      start |= static_cast<TStates>(state) << (kStateBits * (c - 1));
      columns_need += columns_[Index(c)].RunCellsLeft(first_row_, state);
    }
    // All arrangements of a line have the same number of run cells, so the rows must bring
    // exactly as many as the columns need; mismatched clues fail here, before any search.
    if (columns_need != rows_bring) return 0;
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

  // False when the rows below this one cannot be completed, as far as a cheap look ahead can
  // tell. The columns' states force some cells of the rows below; the cells on which all the
  // arrangements of a row that suit those agree are forced in turn, which narrows the columns'
  // completions, and so on until nothing more is forced. A row or a column left with nothing
  // that suits is dead.
  bool RowsBelowCanFit(int row, TStates states) {
    const TRunMask rows_below = kFullLine & ~((1u << row) - 1);
    OneBased<TRunMask, kGridSize> run_rows{};  // [column]: rows below forced to a run cell there
    OneBased<TRunMask, kGridSize> gap_rows{};
    for (int c = 1; c <= kGridSize; ++c) {
      const TColumnStates& column = columns_[Index(c)];
      int state = StateOf(states, c);
      run_rows[c] = rows_below & ~column.MayGapFrom(row, state);
      gap_rows[c] = rows_below & ~column.MayRunFrom(row, state);
    }
    while (true) {
      OneBased<TRunMask, kGridSize> forced_run{};  // [row]: columns forced to a run cell
      OneBased<TRunMask, kGridSize> forced_gap{};
      for (int c = 1; c <= kGridSize; ++c) {
        for (TRunMask rows = run_rows[c]; rows != 0; rows &= rows - 1) {
          forced_run[std::countr_zero(rows) + 1] |= 1u << (c - 1);
        }
        for (TRunMask rows = gap_rows[c]; rows != 0; rows &= rows - 1) {
          forced_gap[std::countr_zero(rows) + 1] |= 1u << (c - 1);
        }
      }
      OneBased<TRunMask, kGridSize> row_run_rows{};  // [column]: what the rows force now
      OneBased<TRunMask, kGridSize> row_gap_rows{};
      bool rows_force_more = false;
      for (int r = row + 1; r <= kGridSize; ++r) {
        TRowReach reach = RowReach(r, forced_run[r], forced_gap[r]);
        if (reach.may_run == 0 && reach.may_gap == 0) return false;  // no arrangement suits
        TRunMask must_run = kFullLine & ~reach.may_gap;
        TRunMask must_gap = kFullLine & ~reach.may_run;
        rows_force_more = rows_force_more || must_run != forced_run[r] || must_gap != forced_gap[r];
        for (; must_run != 0; must_run &= must_run - 1) {
          row_run_rows[std::countr_zero(must_run) + 1] |= 1u << (r - 1);
        }
        for (; must_gap != 0; must_gap &= must_gap - 1) {
          row_gap_rows[std::countr_zero(must_gap) + 1] |= 1u << (r - 1);
        }
      }
      if (!rows_force_more) return true;

      bool columns_force_more = false;
      for (int c = 1; c <= kGridSize; ++c) {
        const TRunMask runs = row_run_rows[c];
        const TRunMask gaps = row_gap_rows[c];
        if (runs == run_rows[c] && gaps == gap_rows[c]) continue;
        TRunMask may_run = 0;
        TRunMask may_gap = 0;
        for (TRunMask lower : columns_[Index(c)].Completions(row, StateOf(states, c))) {
          if ((lower & runs) == runs && (lower & gaps) == 0) {
            may_run |= lower;
            may_gap |= rows_below & ~lower;
          }
        }
        if (may_run == 0 && may_gap == 0) return false;  // no completion suits
        TRunMask column_runs = rows_below & ~may_gap;
        TRunMask column_gaps = rows_below & ~may_run;
        columns_force_more =
            columns_force_more || column_runs != run_rows[c] || column_gaps != gap_rows[c];
        run_rows[c] = column_runs;
        gap_rows[c] = column_gaps;
      }
      if (!columns_force_more) return true;
    }
  }

  // The cells that may be run cells, and those that may be gaps, in the row's arrangements with
  // run cells in all of must_run and none in must_gap; both empty when there is no such one.
  struct TRowReach {
    TRunMask may_run = 0;
    TRunMask may_gap = 0;
  };
  TRowReach RowReach(int row, TRunMask must_run, TRunMask must_gap) {
    bool added = false;
    TRowReach& reach = reach_[row].FindOrAdd(must_run << kLineLength | must_gap, added);
    if (added) {
      for (TRunMask runs : row_masks_[row]) {
        if ((runs & must_gap) == 0 && (must_run & ~runs) == 0) {
          reach.may_run |= runs;
          reach.may_gap |= kFullLine & ~runs;
        }
      }
    }
    return reach;
  }

  // Ways to place rows row..10 below columns in these states. Past row 10 every live state is
  // a complete column, since a column's last transition leads only to accepted lines.
  int64_t Count(int row, TStates states) {
    if (row > kGridSize) return 1;
    bool added = false;
    int64_t& known = counts_[row].FindOrAdd(states, added);
    if (!added) return known;
    if (!RowsBelowCanFit(row, states)) return 0;
    int64_t ways = 0;
    ForEachFit(row, states, [&](std::size_t, TStates next) {
      ways += Count(row + 1, next);
      return true;
    });
    known = ways;  // only deeper rows' tables grew meanwhile, so known still refers to this entry
    return ways;
  }

  // Lists solutions below this point in order; false once the listing limit is reached.
  bool List(int row, TStates states) {
    if (row > kGridSize) return ListSolution();
    bool go_on = true;
    ForEachFit(row, states, [&](std::size_t index, TStates next) {
      if (row < kGridSize && counts_[row + 1].At(next) == 0) return true;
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
  OneBased<TStateTable<int64_t>, kGridSize> counts_;   // [row][states]: ways to complete
  OneBased<TStateTable<TRowReach>, kGridSize> reach_;  // [row][forced cells]
  OneBased<std::size_t, kGridSize> chosen_{};          // the arrangement index of each row
};

}  // namespace

namespace {

// The matching codes of each clue, worked out once per clue: puzzles often repeat clues.
class TMatchingCodes {
 public:
  TMatchingCodes() { known_.reserve(2 * kGridSize); }  // references handed out stay valid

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

void SolveFromRow(int depth, TSolutionListing& listing, int64_t listed_limit) {
  TMatchingCodes matching;
  TLineOptions options;
  OneBased<std::vector<TLine>, kGridSize> row_options;
  for (int r = 1; r <= kGridSize; ++r) {
    if (r < depth) {
      options.Rows[r] = {RunMask(RowLines[r])};  // placed already
      continue;
    }
    row_options[r] = ArrangementsFrom(RowClues[r], matching.Of(RowClues[r]));
    for (const TLine& line : row_options[r]) options.Rows[r].push_back(RunMask(line));
  }
  for (int c = 1; c <= kGridSize; ++c) {
    for (int32_t code : matching.Of(ColClues[c]))
      options.Columns[c].push_back(RunMask(LineFromCode(code)));
  }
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
