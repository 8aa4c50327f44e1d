#include "solver/search/frontier_count.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "solver/lines/line_automaton.h"
#include "solver/search/frontier_tables.h"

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
// the row's state between them kept in the frontier. A pass changes only its own half, so a
// pass whose input is in buckets by the other half's columns adds up each bucket's frontiers in
// a small table of their own, in the processor's cache, where adding them all into one table of
// the whole row would miss the cache nearly every time. The pass hands its frontiers on in
// buckets by its own half, which the next pass leaves alone.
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
    half_ = puzzle.width / 2;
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
    part_.assign(packing_->Words(), 0);
    here_.assign(U(puzzle.width), TLineAutomaton::kStart);
    memory_.limit = budget.bytes;
  }

  std::optional<TCount> Run() {
    const std::size_t words = packing_->Words();
    TFrontierChunkPool pool(memory_);
    pool_ = &pool;
    TFrontierSums sums(words, memory_);
    sums_ = &sums;
    TPlacementMemo memo(words, std::min(budget_.bytes / 16, kMostMemoBytes), memory_);
    memo_ = &memo;
    auto layer = std::make_unique<TFrontierBuckets>(words, right_, 0, pool);
    if (!layer->Add(key_.data(), 1))
      return std::nullopt;  // no row placed: every column at its start
    for (row_ = 0; row_ < puzzle_.height; ++row_) {
      const TLineAutomaton row(puzzle_.rows[U(row_)]);
      row_automaton_ = &row;
      auto half = Pass(*layer, 0, half_, left_part_, left_);
      layer.reset();
      if (!half) return std::nullopt;
      layer = Pass(*half, half_, puzzle_.width, right_part_, right_);
      half.reset();
      if (!layer) return std::nullopt;
      if (layer->Size() == 0) return TCount{0};
    }
    TWays total = 0;
    bool exact = true;
    for (std::size_t bucket = 0; bucket < layer->Buckets() && exact; ++bucket) {
      layer->Take(bucket, [&](const uint64_t*, TWays ways) {
        exact = !__builtin_add_overflow(total, ways, &total);
        return exact;
      });
    }
    if (!exact) return std::nullopt;
    // Every frontier left is complete: each column's needs were checked against the rows left.
    TCount count = static_cast<uint64_t>(total >> 64);
    count <<= 64;
    count += static_cast<uint64_t>(total);
    return count;
  }

 private:
  // Frontiers a bucket leads to, at the most, for a table that stays in the processor's cache
  // (each takes 24 bytes or more there, at most half the slots used); and buckets at the most.
  static constexpr std::size_t kBucketFrontiers = 16384;
  static constexpr int kMostBucketBits = 10;
  static constexpr std::size_t kMostMemoBytes = std::size_t{8} << 20;

  // Places columns first..last - 1 of the row for every frontier of `from`, bucket by bucket,
  // and gives what they reach in buckets by `by` (the columns the next pass leaves alone); `part`
  // holds the bits of the pass's columns and the row's state. Null when the budget runs out or
  // the stop is raised.
  std::unique_ptr<TFrontierBuckets> Pass(TFrontierBuckets& from, int first, int last,
                                         const std::vector<uint64_t>& part,
                                         const std::vector<uint64_t>& by) {
    const std::size_t words = packing_->Words();
    first_ = first;
    last_ = last;
    part_bits_ = &part;
    last_run_only_ = -1;
    for (int c = first; c < last; ++c) {
      if ((cells_[U(row_ * puzzle_.width + c)] & kMayBeGap) == 0) last_run_only_ = c;
    }
    memo_->Clear();
    // The next pass's frontiers are about as many as this one's input, or twice as many.
    const int bits = std::min(kMostBucketBits,
                              static_cast<int>(std::bit_width(2 * from.Size() / kBucketFrontiers)));
    auto to = std::make_unique<TFrontierBuckets>(words, by, bits, *pool_);
    for (std::size_t bucket = 0; bucket < from.Buckets(); ++bucket) {
      if (stop_ != nullptr && stop_->Requested()) return nullptr;
      if (!sums_->Reserve(from.BucketSize(bucket))) return nullptr;
      const bool placed = from.Take(bucket, [&](const uint64_t* key, TWays ways) {
        for (std::size_t w = 0; w < words; ++w) part_[w] = key[w] & part[w];
        std::size_t count = 0;
        const uint64_t* placements = memo_->Find(part_.data(), count);
        if (placements == nullptr) {
          found_.clear();
          StartPass(key);
          if (!PlaceRow(first, state_)) return false;
          count = found_.size() / words;
          memo_->Keep(part_.data(), found_.data(), count);
          placements = found_.data();
        }
        steps_ += static_cast<long long>(count);
        if (steps_ > budget_.steps) return false;
        // Every frontier reached first, their slots asked for, then the sums.
        if (reached_.size() < count * words) {
          reached_.resize(count * words);
          hashes_.resize(count);
        }
        for (std::size_t p = 0; p < count; ++p) {
          uint64_t* out = &reached_[p * words];
          for (std::size_t w = 0; w < words; ++w)
            out[w] = (key[w] & ~part[w]) | placements[p * words + w];
          hashes_[p] = sums_->Hash(out);
          sums_->Prefetch(hashes_[p]);
        }
        for (std::size_t p = 0; p < count; ++p) {
          if (!sums_->Add(&reached_[p * words], hashes_[p], ways)) return false;
        }
        return true;
      });
      if (!placed) return nullptr;
      if (!sums_->Drain([&](const uint64_t* key, TWays ways) { return to->Add(key, ways); }))
        return nullptr;
    }
    return to;
  }

  // Takes a frontier before the pass: its states, the row's state, and the last column of the
  // pass whose gap would change something (a state that a gap moves on or kills, or one that
  // needs more rows than are left), so that a row with only gaps to come past it reaches its
  // frontier at once.
  void StartPass(const uint64_t* key) {
    CopyFrontierKey(key_.data(), key, key_.size());
    state_ = packing_->Get(key_.data(), packing_->RowField());
    if (last_ == puzzle_.width) packing_->Set(key_.data(), packing_->RowField(), 0);
    const int rows_left = puzzle_.height - row_ - 1;
    last_changed_by_gap_ = last_run_only_;
    for (int c = first_; c < last_; ++c) {
      const uint16_t state = packing_->Get(key_.data(), U(c));
      here_[U(c)] = state;
      const TColumn& column = columns_[U(c)];
      if (column.Next(state, false) != state || column.Needed(state) > rows_left)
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
    const int rows_left = puzzle_.height - row_ - 1;
    const TCellSet* known = &cells_[U(row_ * width)];
    for (;; ++column) {
      // Only gaps may follow and none changes a column: the frontier is reached.
      if (column > last_changed_by_gap_ && Finished(state)) return Reach(state);
      if (column == last_) return Reach(state);
      if (++steps_ > budget_.steps) return false;
      const std::size_t c = U(column);
      const uint16_t here = here_[c];
      const int cells_after = width - column - 1;
      if ((known[c] & kMayBeRun) != 0) {
        const uint16_t row_state = row_automaton_->Next(state, true);
        const uint16_t column_state = columns_[c].Next(here, true);
        if (row_state != TLineAutomaton::kDead &&
            row_automaton_->Needed(row_state) <= cells_after &&
            column_state != TLineAutomaton::kDead &&
            columns_[c].Needed(column_state) <= rows_left) {
          packing_->Set(key_.data(), c, column_state);
          const bool reached = PlaceRow(column + 1, row_state);
          packing_->Set(key_.data(), c, here);
          if (!reached) return false;
        }
      }
      if ((known[c] & kMayBeGap) == 0) return true;
      const uint16_t row_state = row_automaton_->Next(state, false);
      const uint16_t column_state = columns_[c].Next(here, false);
      if (row_state == TLineAutomaton::kDead || row_automaton_->Needed(row_state) > cells_after ||
          column_state == TLineAutomaton::kDead || columns_[c].Needed(column_state) > rows_left)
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
  int first_ = 0;  // the pass's columns
  int last_ = 0;
  const std::vector<uint64_t>* part_bits_ = nullptr;  // the pass's columns and the row's state
  std::vector<uint16_t> here_;     // the frontier above the row, in the pass's columns
  std::vector<uint64_t> key_;      // the frontier below it as far as it is placed, above it after
  std::vector<uint64_t> part_;     // a frontier's part: its fields that the pass reads
  std::vector<uint64_t> reached_;  // the frontiers a frontier reaches, one after the other
  std::vector<uint64_t> hashes_;   // and their hashes
  std::vector<uint64_t> found_;    // parts of the frontiers a part reaches, one after the other
  uint16_t state_ = 0;             // the row's state before the pass
  int last_run_only_ = -1;         // the pass's last cell known to be a run
  int last_changed_by_gap_ = -1;   // the last column a gap would change (or that must be a run)
  long long steps_ = 0;
};

}  // namespace

std::optional<TCount> FrontierCount(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                                    const TFrontierBudget& budget, const TStopSignal* stop) {
  return TFrontierCounter(puzzle, cells, budget, stop).Run();
}
