// Line solving results remembered by what was known of the line: a search meets the same
// line in the same state over and over, in its branches and above all in probing. One entry
// per slot, a newer entry takes the slot; the table grows as it fills, up to a memory bound.
// When no line is longer than 32 cells, a line's two masks fit in one word and a slot takes a
// third of the memory, so that the table of a 25 x 25 search stays within a core's own cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "solver/lines/short_line_solver.h"

class TLineCache {
 public:
  /// For `lines` lines of at most `longest` cells within about `bytes` of memory.
  TLineCache(int lines, int longest, std::size_t bytes);

  /// When line `line` was solved from exactly `may_run` and `may_gap`, puts the result in them
  /// (unchanged when it was a dead end) and gives whether it was solvable.
  std::optional<bool> Find(int line, TLineMask& may_run, TLineMask& may_gap) const;

  /// Remembers the result of solving line `line` from `run_before` and `gap_before`.
  void Store(int line, TLineMask run_before, TLineMask gap_before, TLineMask run_after,
             TLineMask gap_after, bool solvable);

 private:
  // A mask in two words, which need no more alignment than calloc gives everywhere.
  struct TSplitMask {
    uint64_t low;
    uint64_t high;
  };
  // All zero while empty (line_plus_one 0 matches no line), so a fresh table costs only the
  // pages a search touches.
  struct TSlot {
    TSplitMask run_before;
    TSplitMask gap_before;
    TSplitMask run_after;
    TSplitMask gap_after;
    int line_plus_one;
    bool solvable;
  };
  // A slot for lines of up to 32 cells: each line's masks as one word, the runs' mask in the
  // low half.
  struct TPackedSlot {
    uint64_t before;
    uint64_t after;
    int line_plus_one;
    bool solvable;
  };
  struct TFree {
    void operator()(void* memory) const { std::free(memory); }
  };

  static TSplitMask Split(TLineMask mask);
  static TLineMask Join(TSplitMask mask);
  static uint64_t Pack(TLineMask may_run, TLineMask may_gap);
  static uint64_t Hash(int line, TLineMask may_run, TLineMask may_gap);
  static uint64_t PackedHash(int line, uint64_t packed);
  std::size_t SlotOf(uint64_t hash) const { return static_cast<std::size_t>(hash) & mask_; }
  std::size_t SlotBytes() const { return packed_ ? sizeof(TPackedSlot) : sizeof(TSlot); }
  TSlot* Slots() const { return static_cast<TSlot*>(memory_.get()); }
  TPackedSlot* PackedSlots() const { return static_cast<TPackedSlot*>(memory_.get()); }

  void Allocate(std::size_t slots);

  bool packed_;
  std::size_t most_slots_ = 1;
  std::size_t mask_ = 0;
  std::size_t stores_since_growth_ = 0;
  std::unique_ptr<void, TFree> memory_;
};
