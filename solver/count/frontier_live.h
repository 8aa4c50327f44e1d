// Which states of a line can still be finished from each of its cells on, given what is known of
// the cells from there to the line's end. A frontier with a column in any other state has no
// solution below it, nor a row half placed in any other: a count drops it at once, and its table
// then holds only frontiers that lead somewhere (no more than there are solutions below them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/lines/line_solver.h"

class TLiveStates {
 public:
  // The bytes the table of a line of `cells` cells over `states` states takes.
  static std::size_t Bytes(int cells, int states) {
    return static_cast<std::size_t>(cells + 1) * Words(states) * sizeof(uint64_t);
  }

  // For a line of `cells` cells over states 0..states - 1: next(state, run) is the state after
  // one more cell (or `dead`), ends(state) whether the line may end in it, and known(i) what is
  // known of cell i.
  template <typename TNext, typename TEnds, typename TKnown>
  void Build(int cells, int states, uint16_t dead, const TNext& next, const TEnds& ends,
             const TKnown& known) {
    words_ = Words(states);
    bits_.assign(static_cast<std::size_t>(cells + 1) * words_, 0);
    for (int state = 0; state < states; ++state) {
      if (ends(static_cast<uint16_t>(state))) Set(cells, static_cast<uint16_t>(state));
    }
    for (int cell = cells - 1; cell >= 0; --cell) {
      const TCellSet may = known(cell);
      for (int state = 0; state < states; ++state) {
        const auto live_after = [&](bool run) {
          const uint16_t after = next(static_cast<uint16_t>(state), run);
          return after != dead && Live(cell + 1, after);
        };
        if (((may & kMayBeRun) != 0 && live_after(true)) ||
            ((may & kMayBeGap) != 0 && live_after(false)))
          Set(cell, static_cast<uint16_t>(state));
      }
    }
  }

  /// Whether the line can be finished from `state` with its first `placed` cells placed.
  bool Live(int placed, uint16_t state) const {
    return (bits_[static_cast<std::size_t>(placed) * words_ + state / 64] >> (state % 64) & 1) != 0;
  }

 private:
  static std::size_t Words(int states) { return static_cast<std::size_t>(states + 63) / 64; }
  void Set(int placed, uint16_t state) {
    bits_[static_cast<std::size_t>(placed) * words_ + state / 64] |= uint64_t{1} << (state % 64);
  }

  std::vector<uint64_t> bits_;
  std::size_t words_ = 0;
};
