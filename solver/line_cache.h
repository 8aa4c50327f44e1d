// Line solving results remembered by what was known of the line: a search meets the same
// line in the same state over and over, in its branches and above all in probing. One entry
// per slot, a newer entry takes the slot; the table grows as it fills, up to a memory bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "solver/line_solver.h"

class TLineCache {
 public:
  /// For `lines` lines of at most `longest` cells, within about `bytes` of memory.
  TLineCache(int lines, int longest, std::size_t bytes);

  /// When line `line` was solved from exactly `cells`, puts the result in `cells` (unchanged
  /// when it was a dead end) and gives whether it was solvable.
  std::optional<bool> Find(int line, std::vector<TCellSet>& cells);

  /// Remembers the result `after` of solving line `line` from `before`.
  void Store(int line, const std::vector<TCellSet>& before, const std::vector<TCellSet>& after,
             bool solvable);

 private:
  // All zero while empty, so a fresh table costs only the pages a search touches.
  struct TSlot {
    uint64_t hash;
    int line_plus_one;
    bool solvable;
  };
  struct TFree {
    void operator()(void* memory) const { std::free(memory); }
  };
  template <typename T>
  using TZeroed = std::unique_ptr<T[], TFree>;
  template <typename T>
  static TZeroed<T> Zeroed(std::size_t count);

  static uint64_t Hash(int line, const std::vector<TCellSet>& cells);
  std::size_t SlotOf(uint64_t hash) const { return static_cast<std::size_t>(hash) & mask_; }

  void Allocate(std::size_t slots);

  std::size_t longest_;
  std::size_t most_slots_ = 1;
  std::size_t mask_ = 0;
  std::size_t stores_since_growth_ = 0;
  TZeroed<TSlot> slots_;
  TZeroed<TCellSet> before_;  // [slot * longest_ ...]: the cells looked up
  TZeroed<TCellSet> after_;   // and what line solving made of them
};
