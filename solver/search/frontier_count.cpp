#include "solver/search/frontier_count.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "solver/lines/line_automaton.h"

namespace {

// Ways to reach a frontier as arithmetic; a table keeps them as 64-bit words and adds high words
// only once a sum needs them. 128 bits hold 25! x 25! and more; a sum past them gives up.
__extension__ typedef unsigned __int128 TWays;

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

// Frontiers packed into a few words, each column in as many bits as its states need. Bit 63 of
// each word stays free: the table marks used slots there.
class TPacking {
 public:
  explicit TPacking(const std::vector<TColumn>& columns) {
    int bit = 0;
    for (const TColumn& column : columns) {
      const int width = static_cast<int>(std::bit_width(unsigned{column.Largest()}));
      if (bit % 64 + width > 63) bit += 64 - bit % 64;  // a column never straddles two words
      offsets_.push_back(bit);
      masks_.push_back((uint64_t{1} << width) - 1);
      bit += width;
    }
    words_ = std::max<std::size_t>(1, U((bit + 63) / 64));
  }

  std::size_t Words() const { return words_; }

  uint16_t Get(const uint64_t* key, std::size_t column) const {
    return static_cast<uint16_t>((key[Word(column)] >> Shift(column)) & masks_[column]);
  }
  void Set(uint64_t* key, std::size_t column, uint16_t state) const {
    uint64_t& word = key[Word(column)];
    word = (word & ~(masks_[column] << Shift(column))) | (uint64_t{state} << Shift(column));
  }

 private:
  std::size_t Word(std::size_t column) const { return U(offsets_[column] / 64); }
  int Shift(std::size_t column) const { return offsets_[column] % 64; }

  std::vector<int> offsets_;
  std::vector<uint64_t> masks_;
  std::size_t words_ = 1;
};

// Frontier -> ways, in parts chosen by the key's hash, each open addressing with linear probing
// over one flat array: a slot is the key's words (bit 63 of the first marks it used) and the low
// word of its ways; high words are added only once some sum needs them. What is added waits in
// a short queue of its part, and a full queue goes into its part at once: the part is then in
// the processor's cache, where adding at random into the whole table would miss it nearly every
// time. A part grows on its own, so growing never holds two copies of the whole table.
class TFrontierTable {
 public:
  explicit TFrontierTable(std::size_t words) : words_(words), parts_(kParts) {}

  /// Frontiers held; exact once the table is closed.
  std::size_t Size() const { return size_; }
  /// Memory held: slots, high words and queues.
  std::size_t Bytes() const { return bytes_; }

  /// Adds ways under key (whose bit 63 is clear); false when a sum passes 128 bits.
  bool Add(const uint64_t* key, TWays ways) {
    TPart& part = parts_[Hash(key) >> (64 - kPartBits)];
    if (part.queue.capacity() == 0) {
      part.queue.reserve(kQueued * QueueStride());
      bytes_ += part.queue.capacity() * 8;
    }
    const std::size_t at = part.queue.size();
    part.queue.resize(at + QueueStride());
    uint64_t* queued = &part.queue[at];
    for (std::size_t w = 0; w < words_; ++w) queued[w] = key[w];
    queued[words_] = static_cast<uint64_t>(ways);
    queued[words_ + 1] = static_cast<uint64_t>(ways >> 64);
    return part.queue.size() < part.queue.capacity() || Drain(part);
  }

  /// Adds what waits, then gives back the memory of free slots and queues: nothing more will be
  /// added, and the table takes only what its frontiers need while the next row's fills.
  /// False when a sum passes 128 bits.
  bool Close() {
    for (TPart& part : parts_) {
      if (!Drain(part)) return false;
      bytes_ -= part.queue.capacity() * 8;
      std::vector<uint64_t>().swap(part.queue);
    }
    for (TPart& part : parts_) {
      std::size_t kept = 0;
      for (std::size_t slot = 0; slot < Slots(part); ++slot) {
        const uint64_t* at = &part.slots[slot * Stride()];
        if (at[0] == kEmpty) continue;
        std::memmove(&part.slots[kept * Stride()], at, Stride() * 8);
        if (!part.high.empty()) part.high[kept] = part.high[slot];
        ++kept;
      }
      bytes_ -= (part.slots.capacity() + part.high.capacity()) * 8;
      part.slots.resize(kept * Stride());
      part.slots.shrink_to_fit();
      if (!part.high.empty()) {
        part.high.resize(kept);
        part.high.shrink_to_fit();
      }
      bytes_ += (part.slots.capacity() + part.high.capacity()) * 8;
    }
    return true;
  }

  /// Calls visit(key, ways) for every frontier of a closed table, while it returns true.
  template <typename TVisit>
  bool ForEach(TVisit&& visit) const {
    for (const TPart& part : parts_) {
      for (std::size_t slot = 0; slot < Slots(part); ++slot) {
        const uint64_t* at = &part.slots[slot * Stride()];
        TWays ways = at[words_];
        if (!part.high.empty()) ways |= TWays{part.high[slot]} << 64;
        if (!visit(at, ways)) return false;
      }
    }
    return true;
  }

 private:
  static constexpr int kPartBits = 8;
  static constexpr std::size_t kParts = std::size_t{1} << kPartBits;
  static constexpr std::size_t kQueued = 256;  // frontiers a part's queue holds
  static constexpr uint64_t kUsed = uint64_t{1} << 63;
  static constexpr uint64_t kEmpty = 0;

  struct TPart {
    std::vector<uint64_t> slots;  // Stride() words a slot
    std::vector<uint64_t> high;   // empty until some sum passes 64 bits, then one a slot
    std::vector<uint64_t> queue;  // QueueStride() words a frontier: the key, the ways' two words
    std::size_t size = 0;
  };

  std::size_t Stride() const { return words_ + 1; }
  std::size_t QueueStride() const { return words_ + 2; }
  std::size_t Slots(const TPart& part) const { return part.slots.size() / Stride(); }

  uint64_t Hash(const uint64_t* key) const {
    uint64_t hash = key[0] * 0x9E3779B97F4A7C15ull;
    for (std::size_t w = 1; w < words_; ++w) hash = (hash ^ key[w]) * 0x9E3779B97F4A7C15ull;
    hash = (hash ^ (hash >> 32)) * 0xD6E8FEB86659FD93ull;
    return hash ^ (hash >> 32);
  }

  // Adds the part's queue to its slots; false when a sum passes 128 bits.
  bool Drain(TPart& part) {
    // The slots of frontiers a few places on are asked for ahead, so that their cache misses
    // overlap instead of following one another.
    constexpr std::size_t kAhead = 8;
    for (std::size_t at = 0; at < part.queue.size(); at += QueueStride()) {
      const std::size_t ahead = at + kAhead * QueueStride();
      if (ahead < part.queue.size() && !part.slots.empty())
        __builtin_prefetch(&part.slots[(Hash(&part.queue[ahead]) & (Slots(part) - 1)) * Stride()],
                           1);
      const uint64_t* key = &part.queue[at];
      if (4 * (part.size + 1) > 3 * Slots(part))
        Resize(part, std::max<std::size_t>(16, 2 * Slots(part)));
      const std::size_t slot = Find(part, key, Hash(key));
      uint64_t* held = &part.slots[slot * Stride()];
      if (held[0] == kEmpty) {
        std::memcpy(held, key, words_ * 8);
        held[0] |= kUsed;
        ++part.size;
        ++size_;
      }
      uint64_t& low = held[words_];
      const bool carry = __builtin_add_overflow(low, key[words_], &low);
      const uint64_t high = key[words_ + 1];
      if (high == 0 && !carry) continue;
      if (part.high.empty()) {
        part.high.assign(Slots(part), 0);
        bytes_ += part.high.capacity() * 8;
      }
      if (__builtin_add_overflow(part.high[slot], high, &part.high[slot]) ||
          __builtin_add_overflow(part.high[slot], carry ? 1 : 0, &part.high[slot]))
        return false;
    }
    part.queue.clear();
    return true;
  }

  std::size_t Find(const TPart& part, const uint64_t* key, uint64_t hash) const {
    const std::size_t mask = Slots(part) - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const uint64_t* at = &part.slots[slot * Stride()];
      if (at[0] == kEmpty) return slot;
      bool same = at[0] == (key[0] | kUsed);
      for (std::size_t w = 1; w < words_ && same; ++w) same = at[w] == key[w];
      if (same) return slot;
    }
  }

  void Resize(TPart& part, std::size_t slots) {
    std::vector<uint64_t> old(slots * Stride(), kEmpty);
    std::vector<uint64_t> old_high(part.high.empty() ? 0 : slots, 0);
    old.swap(part.slots);
    old_high.swap(part.high);
    bytes_ += (part.slots.capacity() + part.high.capacity()) * 8;
    bytes_ -= (old.capacity() + old_high.capacity()) * 8;
    for (std::size_t from = 0; from < old.size() / Stride(); ++from) {
      uint64_t* at = &old[from * Stride()];
      if (at[0] == kEmpty) continue;
      at[0] &= ~kUsed;
      const std::size_t to = Find(part, at, Hash(at));
      at[0] |= kUsed;
      std::memcpy(&part.slots[to * Stride()], at, Stride() * 8);
      if (!old_high.empty()) part.high[to] = old_high[from];
    }
  }

  std::size_t words_;
  std::vector<TPart> parts_;
  std::size_t size_ = 0;
  std::size_t bytes_ = 0;
};

class TFrontierCounter {
 public:
  TFrontierCounter(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                   const TFrontierBudget& budget, const TStopSignal* stop)
      : puzzle_(puzzle), cells_(cells), budget_(budget), stop_(stop) {
    for (const TRuns& runs : puzzle.columns) columns_.emplace_back(runs);
    packing_.emplace(columns_);
    key_.assign(packing_->Words(), 0);
    here_.assign(U(puzzle.width), TLineAutomaton::kStart);
  }

  std::optional<TCount> Run() {
    auto layer = std::make_unique<TFrontierTable>(packing_->Words());
    layer->Add(key_.data(), 1);  // no row placed: every column at its start
    layer->Close();
    for (row_ = 0; row_ < puzzle_.height; ++row_) {
      const TLineAutomaton row(puzzle_.rows[U(row_)]);
      row_automaton_ = &row;
      last_run_only_ = -1;
      for (int c = 0; c < puzzle_.width; ++c) {
        if ((cells_[U(row_ * puzzle_.width + c)] & kMayBeGap) == 0) last_run_only_ = c;
      }
      auto below = std::make_unique<TFrontierTable>(packing_->Words());
      table_ = below.get();
      layer_bytes_ = layer->Bytes();
      const bool placed = layer->ForEach([&](const uint64_t* key, TWays ways) {
        if (stop_ != nullptr && stop_->Requested()) return false;
        StartRow(key, ways);
        return PlaceRow(0, TLineAutomaton::kStart);
      });
      if (!placed || !below->Close()) return std::nullopt;
      layer = std::move(below);
      if (layer->Size() == 0) return TCount{0};
    }
    TWays total = 0;
    bool exact = true;
    layer->ForEach([&](const uint64_t*, TWays ways) {
      exact = !__builtin_add_overflow(total, ways, &total);
      return exact;
    });
    if (!exact) return std::nullopt;
    // Every frontier left is complete: each column's needs were checked against the rows left.
    TCount count = static_cast<uint64_t>(total >> 64);
    count <<= 64;
    count += static_cast<uint64_t>(total);
    return count;
  }

 private:
  // Takes the frontier above the row: its states, and the last column whose gap would change
  // something (a state that a gap moves on or kills, or one that needs more rows than are left),
  // so that a row with only gaps to come past it reaches its frontier at once.
  void StartRow(const uint64_t* key, TWays ways) {
    std::memcpy(key_.data(), key, key_.size() * 8);
    key_[0] &= ~(uint64_t{1} << 63);
    ways_ = ways;
    const int rows_left = puzzle_.height - row_ - 1;
    last_changed_by_gap_ = last_run_only_;
    for (std::size_t c = 0; c < here_.size(); ++c) {
      const uint16_t state = packing_->Get(key_.data(), c);
      here_[c] = state;
      const TColumn& column = columns_[c];
      if (column.Next(state, false) != state || column.Needed(state) > rows_left)
        last_changed_by_gap_ = std::max(last_changed_by_gap_, static_cast<int>(c));
    }
  }

  // Places the row's cells from `column` on, from row state `state`, adding ways_ to the table
  // under every frontier it can reach; false when the budget runs out. key_ holds the states
  // below the row for the columns before `column`, and above it for the others. A gap that
  // changes neither the row's state nor the column's goes on in the loop, not a call deeper.
  bool PlaceRow(int column, uint16_t state) {
    const int width = puzzle_.width;
    const int rows_left = puzzle_.height - row_ - 1;
    const TCellSet* known = &cells_[U(row_ * width)];
    for (;; ++column) {
      // Only gaps may follow and none changes a column: the frontier is reached.
      if (column > last_changed_by_gap_ && Finished(state)) return Reach();
      if (column == width) return Reach();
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

  bool Reach() {
    return table_->Add(key_.data(), ways_) && table_->Bytes() + layer_bytes_ <= budget_.bytes;
  }

  const TPuzzle& puzzle_;
  const std::vector<TCellSet>& cells_;
  TFrontierBudget budget_;
  const TStopSignal* stop_;
  std::vector<TColumn> columns_;
  std::optional<TPacking> packing_;

  int row_ = 0;
  const TLineAutomaton* row_automaton_ = nullptr;
  TFrontierTable* table_ = nullptr;
  std::size_t layer_bytes_ = 0;
  std::vector<uint16_t> here_;    // the frontier above the row being placed
  std::vector<uint64_t> key_;     // the frontier below it as far as it is placed, above it after
  int last_run_only_ = -1;        // the row's last cell known to be a run
  int last_changed_by_gap_ = -1;  // the last column a gap would change (or that must be a run)
  TWays ways_ = 0;
  long long steps_ = 0;
};

}  // namespace

std::optional<TCount> FrontierCount(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                                    const TFrontierBudget& budget, const TStopSignal* stop) {
  return TFrontierCounter(puzzle, cells, budget, stop).Run();
}
