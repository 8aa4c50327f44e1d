#include "solver/count/frontier_count.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "solver/count/frontier_ids.h"
#include "solver/count/frontier_layer.h"
#include "solver/count/frontier_live.h"
#include "solver/count/frontier_memo.h"
#include "solver/count/frontier_memory.h"
#include "solver/count/frontier_sums.h"
#include "solver/lines/line_automaton.h"

namespace {

using TWays = TFrontierWays;

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// A column's states as the frontier keeps them. Every state past the clue's last run cell (the
// last run's last cell, and all runs done) lets only gaps follow, so they are one state here:
// the frontiers of a clue "1" are then only which columns have had their cell.
class TColumn {
 public:
  explicit TColumn(const TRuns& runs) {
    const TLineAutomaton automaton(runs);
    // The last run's last cell is the highest state; it becomes "all runs done".
    largest_ = static_cast<uint16_t>(runs.empty() ? 0 : automaton.States() - 2);
    const auto same = [&](uint16_t state) {
      return state > largest_ && state != TLineAutomaton::kDead ? automaton.Next(state, false)
                                                                : state;
    };
    for (uint16_t state = 0; state <= largest_; ++state) {
      next_.push_back(same(automaton.Next(state, false)));
      next_.push_back(same(automaton.Next(state, true)));
      needed_.push_back(automaton.Needed(state));
    }
  }

  uint16_t Largest() const { return largest_; }
  int Needed(uint16_t state) const { return needed_[state]; }
  uint16_t Next(uint16_t state, bool run) const { return next_[2u * state + (run ? 1 : 0)]; }

 private:
  std::vector<uint16_t> next_;  // [2 * state + run]
  std::vector<int> needed_;
  uint16_t largest_ = 0;
};

// Frontiers packed into a few words: each column in as many bits as its states need, then the
// row's state where a pass leaves a row half placed. A field never straddles two words, and
// bit 63 of each word stays free: a table marks used slots there.
class TPacking {
 public:
  TPacking(const std::vector<TColumn>& columns, int row_states) {
    for (const TColumn& column : columns) AddField(column.Largest());
    AddField(static_cast<unsigned>(row_states - 1));
    words_ = std::max<std::size_t>(1, U((bit_ + 63) / 64));
  }

  std::size_t Words() const { return words_; }
  std::size_t RowField() const { return offsets_.size() - 1; }

  uint16_t Get(const uint64_t* key, std::size_t field) const {
    return static_cast<uint16_t>((key[Word(field)] >> Shift(field)) & masks_[field]);
  }
  void Set(uint64_t* key, std::size_t field, uint16_t value) const {
    uint64_t& word = key[Word(field)];
    word = (word & ~(masks_[field] << Shift(field))) | (uint64_t{value} << Shift(field));
  }

  /// For each word, the bits of fields first..last - 1.
  std::vector<uint64_t> Mask(std::size_t first, std::size_t last) const {
    std::vector<uint64_t> mask(words_, 0);
    for (std::size_t field = first; field < last; ++field)
      mask[Word(field)] |= masks_[field] << Shift(field);
    return mask;
  }

 private:
  void AddField(unsigned largest) {
    const int width = static_cast<int>(std::bit_width(largest));
    if (bit_ % 64 + width > 63) bit_ += 64 - bit_ % 64;
    offsets_.push_back(bit_);
    masks_.push_back((uint64_t{1} << width) - 1);
    bit_ += width;
  }
  std::size_t Word(std::size_t field) const { return U(offsets_[field] / 64); }
  int Shift(std::size_t field) const { return offsets_[field] % 64; }

  std::vector<int> offsets_;
  std::vector<uint64_t> masks_;
  int bit_ = 0;
  std::size_t words_ = 1;
};

// Each row is placed in two passes, the left half of its columns and then the right half, with
// the row's state between them kept in the frontier. A pass changes only its own half: it reads
// the frontiers in groups that share the other half, and adds up what each group reaches in an
// array small enough for the processor's cache. The halves' values are numbered (the values of
// a half are far fewer than the frontiers), so a frontier is two numbers, a group's sums are an
// array by number, and what a pass makes of a half's value is found once and kept as numbers.
//
// Between rows a frontier is (right half, left half): grouped by the right half for the left
// pass, which reads the left half (its entry) and makes targets, each a left half and the row's
// state. It hands them on as (left half, right half with the row's state), grouped by the left
// half for the right pass, which reads the right half with the row's state and makes right
// halves: the frontiers of the next row, grouped by the right half again.
class TFrontierCounter {
 public:
  TFrontierCounter(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                   const TFrontierBudget& budget, const TStopSignal* stop)
      : puzzle_(puzzle), cells_(cells), budget_(budget), stop_(stop) {
    for (const TRuns& runs : puzzle.columns) columns_.emplace_back(runs);
    int row_states = 1;
    for (const TRuns& runs : puzzle.rows)
      row_states = std::max(row_states, TLineAutomaton(runs).States());
    packing_.emplace(columns_, row_states);
    half_ = OpenMiddle(puzzle, cells);
    const std::size_t row_field = packing_->RowField();
    left_ = packing_->Mask(0, U(half_));
    right_ = packing_->Mask(U(half_), U(puzzle.width));
    left_part_ = packing_->Mask(0, U(half_));
    right_part_ = packing_->Mask(U(half_), U(puzzle.width));
    const std::vector<uint64_t> row_bits = packing_->Mask(row_field, row_field + 1);
    for (std::size_t w = 0; w < packing_->Words(); ++w) {
      left_part_[w] |= row_bits[w];
      right_part_[w] |= row_bits[w];
    }
    key_.assign(packing_->Words(), 0);
    value_.assign(packing_->Words(), 0);
    here_.assign(U(puzzle.width), TLineAutomaton::kStart);
    group_of_state_.assign(U(row_states), TFrontierIds::kNone);
    entry_of_state_.assign(U(row_states), TFrontierIds::kNone);
    memory_.limit = budget.bytes;
    KeepLiveColumns();
  }

  ~TFrontierCounter() { memory_.held -= live_columns_bytes_; }

  /// After Run() gave up for memory: about how many times its budget the frontiers would need
  /// (0 when it gave up for another reason, or too early to tell).
  double Shortfall() const { return shortfall_; }

  std::optional<TCount> Run() {
    const std::size_t words = packing_->Words();
    TFrontierChunkPool pool(memory_);
    pool_ = &pool;
    TFrontierSums sums(memory_);
    sums_ = &sums;
    TPlacementMemo memo(std::min(budget_.bytes / 16, kMostMemoBytes), memory_);
    memo_ = &memo;
    // No row placed: every column at its start, one way.
    auto lefts = std::make_unique<TFrontierIds>(words, memory_);
    auto rights = std::make_unique<TFrontierIds>(words, memory_);
    const uint32_t left = lefts->Id(key_.data());
    const uint32_t right = rights->Id(key_.data());
    auto layer = std::make_unique<TFrontierLayer>(0, pool, memory_);
    if (left == TFrontierIds::kNone || right == TFrontierIds::kNone || !layer->Add(right, left, 1))
      return std::nullopt;
    for (row_ = 0; row_ < puzzle_.height; ++row_) {
      const TLineAutomaton row(puzzle_.rows[U(row_)]);
      row_automaton_ = &row;
      const TCellSet* known = &cells_[U(row_ * puzzle_.width)];
      row_live_.Build(
          puzzle_.width, row.States(), TLineAutomaton::kStart, TLineAutomaton::kDead,
          [&](uint16_t state, bool run) { return row.Next(state, run); },
          [&](uint16_t state) { return row.Needed(state) == 0; },
          [&](int cell) { return known[cell]; });
      auto placed_lefts = std::make_unique<TFrontierIds>(words, memory_);
      auto right_states = std::make_unique<TFrontierIds>(words, memory_);
      auto half = LeftPass(*layer, *rights, *lefts, *placed_lefts, *right_states);
      layer.reset();
      rights.reset();
      lefts = std::move(placed_lefts);
      if (!half) return std::nullopt;
      auto placed_rights = std::make_unique<TFrontierIds>(words, memory_);
      layer = RightPass(*half, *lefts, *right_states, *placed_rights);
      half.reset();
      right_states.reset();
      rights = std::move(placed_rights);
      if (!layer) return std::nullopt;
      if (layer->Size() == 0) return TCount{0};
    }
    // Every frontier left is complete: each column's needs were checked against the rows left.
    TWays total = 0;
    if (!layer->EachWays([&](TWays ways) { return !__builtin_add_overflow(total, ways, &total); }))
      return std::nullopt;
    TCount count = static_cast<uint64_t>(total >> 64);
    count <<= 64;
    count += static_cast<uint64_t>(total);
    return count;
  }

 private:
  // Where the passes split the rows: halfway across the columns that hold open cells, so that
  // each pass places about half of them (known columns cost a pass next to nothing).
  static int OpenMiddle(const TPuzzle& puzzle, const std::vector<TCellSet>& cells) {
    int first = puzzle.width;
    int last = -1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] != kUnknown) continue;
      const int c = static_cast<int>(i % U(puzzle.width));
      first = std::min(first, c);
      last = std::max(last, c);
    }
    return last < 0 ? puzzle.width / 2 : (first + last + 1) / 2;
  }

  // Frontiers in a bucket at the most, for its sorted copy to stay in the processor's cache, and
  // buckets at the most.
  static constexpr std::size_t kBucketFrontiers = 16384;
  static constexpr int kMostBucketBits = 8;
  static constexpr std::size_t kMostMemoBytes = std::size_t{8} << 20;
  // The share of the budget that the columns' live states may take; past it the count does
  // without them (a column's state is then only checked to fit in the rows left).
  static constexpr std::size_t kLiveColumnsShare = 8;

  // Which states each column can still be finished from after each row, when their tables fit.
  void KeepLiveColumns() {
    std::size_t bytes = 0;
    for (const TColumn& column : columns_)
      bytes += TLiveStates::Bytes(puzzle_.height, column.Largest() + 1);
    if (bytes > budget_.bytes / kLiveColumnsShare) return;
    live_columns_.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const TColumn& column = columns_[c];
      live_columns_[c].Build(
          puzzle_.height, column.Largest() + 1, TLineAutomaton::kStart, TLineAutomaton::kDead,
          [&](uint16_t state, bool run) { return column.Next(state, run); },
          [&](uint16_t state) { return column.Needed(state) == 0; },
          [&](int cell) { return cells_[U(cell * puzzle_.width) + c]; });
    }
    live_columns_bytes_ = bytes;
    memory_.held += bytes;
  }

  // The log2 of the product of the columns' live states after `rows` rows (what bounds the
  // frontiers there), or nothing when their tables were not kept.
  double LiveBits(int rows) const {
    double bits = 0;
    for (const TLiveStates& live : live_columns_)
      bits += std::log2(static_cast<double>(std::max(1, live.LiveCount(rows))));
    return bits;
  }

  // How many times the frontiers may still grow from the pass now going to the widest boundary
  // below it, as the product of the columns' live states grows (1 without their tables). The
  // left pass places half a row: it stands halfway between two boundaries.
  double WideningLeft() const {
    if (live_columns_.empty()) return 1;
    const double here =
        last_ == puzzle_.width ? LiveBits(row_ + 1) : (LiveBits(row_) + LiveBits(row_ + 1)) / 2;
    double widest = here;
    for (int rows = row_ + 1; rows <= puzzle_.height; ++rows)
      widest = std::max(widest, LiveBits(rows));
    return std::exp2(widest - here);
  }

  // Whether column c can be finished from `state` after the first `rows` rows.
  bool ColumnLive(std::size_t c, int rows, uint16_t state) const {
    if (live_columns_.empty()) return columns_[c].Needed(state) <= puzzle_.height - rows;
    return live_columns_[c].Live(rows, state);
  }

  // The left pass: `from` holds frontiers grouped by `rights`, their entries `lefts`. It hands on
  // each left half it reaches (numbered in `placed_lefts`) as a group, and the group's right half
  // with the row's state (numbered in `right_states`) as its entry. Null when the budget runs out
  // or the stop is raised.
  std::unique_ptr<TFrontierLayer> LeftPass(TFrontierLayer& from, const TFrontierIds& rights,
                                           const TFrontierIds& lefts, TFrontierIds& placed_lefts,
                                           TFrontierIds& right_states) {
    BeginPass(0, half_, left_part_);
    // A target is a placed left half and the row's state: one word, the half's number << 16 |
    // the state.
    TFrontierIds targets(1, memory_);
    auto to = std::make_unique<TFrontierLayer>(BucketBits(from), *pool_, memory_);
    std::fill(group_of_state_.begin(), group_of_state_.end(), TFrontierIds::kNone);
    const auto reach = [&](uint32_t entry, std::vector<uint32_t>& found) {
      if (!Place(lefts.Value(entry))) return false;
      for (std::size_t at = 0; at < found_.size(); at += value_.size()) {
        for (std::size_t w = 0; w < value_.size(); ++w) value_[w] = found_[at + w] & left_[w];
        const uint32_t left = placed_lefts.Id(value_.data());
        if (left == TFrontierIds::kNone) return false;
        const uint64_t target =
            uint64_t{left} << 16 | packing_->Get(&found_[at], packing_->RowField());
        found.push_back(targets.Id(&target));
        if (found.back() == TFrontierIds::kNone) return false;
      }
      return true;
    };
    const auto hand_on = [&](uint32_t group, uint32_t target, TWays ways) {
      const uint64_t value = *targets.Value(target);
      const uint16_t state = static_cast<uint16_t>(value & 0xFFFF);
      // The group's right half with the row in this state, numbered once for the group.
      if (group_of_state_[state] != group) {
        std::copy_n(rights.Value(group), value_.size(), value_.begin());
        packing_->Set(value_.data(), packing_->RowField(), state);
        entry_of_state_[state] = right_states.Id(value_.data());
        if (entry_of_state_[state] == TFrontierIds::kNone) return false;
        group_of_state_[state] = group;
      }
      return to->Add(static_cast<uint32_t>(value >> 16), entry_of_state_[state], ways);
    };
    return Pass(from, rights.Size(), lefts.Size(), targets, reach, hand_on) ? std::move(to)
                                                                            : nullptr;
  }

  // The right pass: `from` holds frontiers grouped by `lefts`, their entries `right_states`. It
  // hands on each right half it reaches (numbered in `placed_rights`) as a group, and the left
  // half as its entry: the frontiers after the row, ready for the next left pass.
  std::unique_ptr<TFrontierLayer> RightPass(TFrontierLayer& from, const TFrontierIds& lefts,
                                            const TFrontierIds& right_states,
                                            TFrontierIds& placed_rights) {
    BeginPass(half_, puzzle_.width, right_part_);
    auto to = std::make_unique<TFrontierLayer>(BucketBits(from), *pool_, memory_);
    const auto reach = [&](uint32_t entry, std::vector<uint32_t>& found) {
      if (!Place(right_states.Value(entry))) return false;
      for (std::size_t at = 0; at < found_.size(); at += value_.size()) {
        for (std::size_t w = 0; w < value_.size(); ++w) value_[w] = found_[at + w] & right_[w];
        found.push_back(placed_rights.Id(value_.data()));
        if (found.back() == TFrontierIds::kNone) return false;
      }
      return true;
    };
    const auto hand_on = [&](uint32_t group, uint32_t target, TWays ways) {
      return to->Add(target, group, ways);
    };
    return Pass(from, lefts.Size(), right_states.Size(), placed_rights, reach, hand_on)
               ? std::move(to)
               : nullptr;
  }

  // Buckets for a pass's output: about as many frontiers as its input, or twice as many.
  static int BucketBits(const TFrontierLayer& from) {
    return std::min(kMostBucketBits,
                    static_cast<int>(std::bit_width(2 * from.Size() / kBucketFrontiers)));
  }

  // Reads `from` group by group: for each entry, its targets (numbered in `targets`; found by
  // reach(entry, found) once and kept), the ways to each target added up over the group, and
  // hand_on(group, target, ways) for each sum. False when the budget runs out or the stop is
  // raised.
  template <typename TReach, typename THandOn>
  bool Pass(TFrontierLayer& from, std::size_t groups, std::size_t entries,
            const TFrontierIds& targets, const TReach& reach, const THandOn& hand_on) {
    memo_->Reset(entries);
    const std::size_t inputs = from.Size();
    std::size_t taken = 0;   // input frontiers read so far
    std::size_t handed = 0;  // and the sums handed on from them
    const auto targets_of = [&](uint32_t entry, const uint32_t*& to, std::size_t& count) {
      if (memo_->Find(entry, to, count)) return true;
      found_targets_.clear();
      if (!reach(entry, found_targets_) || !sums_->Fit(targets.Size())) return false;
      memo_->Keep(entry, found_targets_.data(), found_targets_.size());
      to = found_targets_.data();
      count = found_targets_.size();
      return true;
    };
    const auto visit = [&](uint32_t group, const TNarrowFrontier* narrow,
                           const TNarrowFrontier* narrow_end, const TWideFrontier* wide,
                           const TWideFrontier* wide_end) {
      taken +=
          static_cast<std::size_t>(narrow_end - narrow) + static_cast<std::size_t>(wide_end - wide);
      for (; narrow < narrow_end; ++narrow) {
        const uint32_t* to = nullptr;
        std::size_t count = 0;
        if (!targets_of(narrow->entry, to, count)) return false;
        steps_ += static_cast<long long>(count);
        if (steps_ > budget_.steps) return false;
        for (std::size_t t = 0; t < count; ++t) {
          if (!sums_->Add(to[t], narrow->ways)) return false;
        }
      }
      for (; wide < wide_end; ++wide) {
        const uint32_t* to = nullptr;
        std::size_t count = 0;
        if (!targets_of(wide->entry, to, count)) return false;
        steps_ += static_cast<long long>(count);
        if (steps_ > budget_.steps) return false;
        for (std::size_t t = 0; t < count; ++t) {
          if (!sums_->Add(to[t], wide->low, wide->high)) return false;
        }
      }
      return sums_->Drain([&](uint32_t target, TWays ways) {
        ++handed;
        return hand_on(group, target, ways);
      });
    };
    for (std::size_t bucket = 0; bucket < from.Buckets(); ++bucket) {
      if (stop_ != nullptr && stop_->Requested()) return false;
      if (!from.TakeByGroup(bucket, groups, visit)) {
        // Out of memory (not of steps): the pass's output at its rate so far, against the
        // frontiers held now, grown as the live states grow.
        if (steps_ <= budget_.steps && taken > 0) {
          const double growth = static_cast<double>(handed) / static_cast<double>(taken);
          const double output = growth * static_cast<double>(inputs);
          const double held = static_cast<double>(inputs - taken + handed);
          shortfall_ = output / std::max(1.0, held) * WideningLeft();
        }
        return false;
      }
    }
    return true;
  }

  // Sets up a pass over columns first..last - 1; `part` holds the bits of the pass's columns and
  // the row's state.
  void BeginPass(int first, int last, const std::vector<uint64_t>& part) {
    first_ = first;
    last_ = last;
    part_bits_ = &part;
    last_run_only_ = -1;
    for (int c = first; c < last; ++c) {
      if ((cells_[U(row_ * puzzle_.width + c)] & kMayBeGap) == 0) last_run_only_ = c;
    }
  }

  // Keeps in found_ the pass's part of every frontier that the pass reaches from `key` (whose
  // fields outside the pass's columns and the row's state do not matter); false when the budget
  // runs out.
  bool Place(const uint64_t* key) {
    found_.clear();
    StartPass(key);
    return PlaceRow(first_, state_);
  }

  // Takes a frontier before the pass: its states, the row's state, and the last column of the
  // pass whose gap would change something (a state that a gap moves on or kills, or one that
  // needs more rows than are left), so that a row with only gaps to come past it reaches its
  // frontier at once.
  void StartPass(const uint64_t* key) {
    std::copy_n(key, key_.size(), key_.begin());
    state_ = packing_->Get(key_.data(), packing_->RowField());
    if (last_ == puzzle_.width) packing_->Set(key_.data(), packing_->RowField(), 0);
    last_changed_by_gap_ = last_run_only_;
    for (int c = first_; c < last_; ++c) {
      const uint16_t state = packing_->Get(key_.data(), U(c));
      here_[U(c)] = state;
      const TColumn& column = columns_[U(c)];
      if (column.Next(state, false) != state || !ColumnLive(U(c), row_ + 1, state))
        last_changed_by_gap_ = std::max(last_changed_by_gap_, c);
    }
  }

  // Places the row's cells from `column` on to the pass's last, from row state `state`, keeping
  // in found_ the pass's part of every frontier it can reach; false when the budget runs out.
  // key_ holds the states below the row for the columns before `column`, and above it for the
  // others. A gap that changes neither the row's state nor the column's goes on in the loop, not
  // a call deeper.
  bool PlaceRow(int column, uint16_t state) {
    const int width = puzzle_.width;
    const TCellSet* known = &cells_[U(row_ * width)];
    for (;; ++column) {
      // Only gaps may follow and none changes a column: the frontier is reached.
      if (column > last_changed_by_gap_ && Finished(state)) return Reach(state);
      if (column == last_) return Reach(state);
      if (++steps_ > budget_.steps) return false;
      const std::size_t c = U(column);
      const uint16_t here = here_[c];
      if ((known[c] & kMayBeRun) != 0) {
        const uint16_t row_state = row_automaton_->Next(state, true);
        const uint16_t column_state = columns_[c].Next(here, true);
        if (row_state != TLineAutomaton::kDead && row_live_.Live(column + 1, row_state) &&
            column_state != TLineAutomaton::kDead && ColumnLive(c, row_ + 1, column_state)) {
          packing_->Set(key_.data(), c, column_state);
          const bool reached = PlaceRow(column + 1, row_state);
          packing_->Set(key_.data(), c, here);
          if (!reached) return false;
        }
      }
      if ((known[c] & kMayBeGap) == 0) return true;
      const uint16_t row_state = row_automaton_->Next(state, false);
      const uint16_t column_state = columns_[c].Next(here, false);
      if (row_state == TLineAutomaton::kDead || !row_live_.Live(column + 1, row_state) ||
          column_state == TLineAutomaton::kDead || !ColumnLive(c, row_ + 1, column_state))
        return true;
      if (column_state != here) {
        packing_->Set(key_.data(), c, column_state);
        const bool reached = PlaceRow(column + 1, row_state);
        packing_->Set(key_.data(), c, here);
        return reached;
      }
      state = row_state;
    }
  }

  // Whether the row has all its runs, so that only gaps may follow.
  bool Finished(uint16_t state) const {
    return row_automaton_->Needed(state) == 0 &&
           row_automaton_->Next(state, true) == TLineAutomaton::kDead;
  }

  // The frontier in key_ reached with the row in `state` (kept in the frontier when the row is
  // only half placed): its part is kept.
  bool Reach(uint16_t state) {
    if (last_ < puzzle_.width) packing_->Set(key_.data(), packing_->RowField(), state);
    for (std::size_t w = 0; w < key_.size(); ++w) found_.push_back(key_[w] & (*part_bits_)[w]);
    return true;
  }

  const TPuzzle& puzzle_;
  const std::vector<TCellSet>& cells_;
  TFrontierBudget budget_;
  const TStopSignal* stop_;
  std::vector<TColumn> columns_;
  std::optional<TPacking> packing_;
  int half_ = 0;                      // the right half's first column
  std::vector<uint64_t> left_;        // the bits of the left half's columns
  std::vector<uint64_t> right_;       // and of the right half's
  std::vector<uint64_t> left_part_;   // the left half's with the row's state
  std::vector<uint64_t> right_part_;  // and the right half's
  TFrontierMemory memory_;
  TFrontierChunkPool* pool_ = nullptr;
  TFrontierSums* sums_ = nullptr;
  TPlacementMemo* memo_ = nullptr;

  int row_ = 0;
  const TLineAutomaton* row_automaton_ = nullptr;
  TLiveStates row_live_;                   // the row's states that can still be finished
  std::vector<TLiveStates> live_columns_;  // each column's, or none past their share
  std::size_t live_columns_bytes_ = 0;
  int first_ = 0;  // the pass's columns
  int last_ = 0;
  const std::vector<uint64_t>* part_bits_ = nullptr;  // the pass's columns and the row's state
  std::vector<uint16_t> here_;   // the frontier above the row, in the pass's columns
  std::vector<uint64_t> key_;    // the frontier below it as far as it is placed, above it after
  std::vector<uint64_t> value_;  // a half's value, to be numbered
  std::vector<uint64_t> found_;  // parts of the frontiers a part reaches, one after the other
  std::vector<uint32_t> found_targets_;   // and their targets' numbers
  std::vector<uint32_t> group_of_state_;  // for each row state, the group entry_of_state_ is for
  std::vector<uint32_t> entry_of_state_;  // that group's right half with the row in this state
  uint16_t state_ = 0;                    // the row's state before the pass
  int last_run_only_ = -1;                // the pass's last cell known to be a run
  int last_changed_by_gap_ = -1;  // the last column a gap would change (or that must be a run)
  long long steps_ = 0;
  double shortfall_ = 0;
};

// How wide the frontiers of a count row by row may grow: the most columns whose open cells lie
// both above and below one boundary between rows (a column known from the boundary on, or up
// to it, keeps one state there), then how many cross the boundaries in all.
std::pair<int, long long> FrontierWidth(const TPuzzle& puzzle, const std::vector<TCellSet>& cells) {
  std::vector<int> crossing(U(puzzle.height + 1), 0);
  for (int c = 0; c < puzzle.width; ++c) {
    int first = puzzle.height;
    int last = -1;
    for (int r = 0; r < puzzle.height; ++r) {
      if (cells[U(r * puzzle.width + c)] == kUnknown) {
        first = std::min(first, r);
        last = r;
      }
    }
    // Boundaries first + 1..last, each between two rows that both may hold an open cell.
    for (int boundary = first + 1; boundary <= last; ++boundary) ++crossing[U(boundary)];
  }
  long long all = 0;
  for (int count : crossing) all += count;
  return {*std::max_element(crossing.begin(), crossing.end()), all};
}

// The puzzle with its rows as columns, and its cells so.
std::pair<TPuzzle, std::vector<TCellSet>> Transposed(const TPuzzle& puzzle,
                                                     const std::vector<TCellSet>& cells) {
  TPuzzle turned{puzzle.height, puzzle.width, puzzle.columns, puzzle.rows};
  std::vector<TCellSet> turned_cells(cells.size());
  for (int r = 0; r < puzzle.height; ++r) {
    for (int c = 0; c < puzzle.width; ++c)
      turned_cells[U(c * puzzle.height + r)] = cells[U(r * puzzle.width + c)];
  }
  return {std::move(turned), std::move(turned_cells)};
}

}  // namespace

std::optional<TCount> FrontierCount(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                                    const TFrontierBudget& budget, const TStopSignal* stop,
                                    double* shortfall) {
  const auto run = [&](const TPuzzle& across, const std::vector<TCellSet>& across_cells) {
    TFrontierCounter counter(across, across_cells, budget, stop);
    std::optional<TCount> count = counter.Run();
    if (shortfall != nullptr) *shortfall = count ? 0 : counter.Shortfall();
    return count;
  };
  // Counted across the grid's narrower side of what is open: the frontiers are far fewer.
  auto [turned, turned_cells] = Transposed(puzzle, cells);
  if (FrontierWidth(turned, turned_cells) < FrontierWidth(puzzle, cells))
    return run(turned, turned_cells);
  return run(puzzle, cells);
}
