// Which states of a line can still be finished from each of its cells on, given what is known of
// the cells from there to the line's end. A frontier with a column in any other state has no
// solution below it, nor a row half placed in any other: a count drops it at once, and its table
// then holds only frontiers that lead somewhere (no more than there are solutions below them).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/lines/line_solver.h"

class TLiveStates {
 public:
  // The bytes the tables of a line of `cells` cells over `states` states take.
  static std::size_t Bytes(int cells, int states) {
    return 2 * static_cast<std::size_t>(cells + 1) * Words(states) * sizeof(uint64_t);
  }

  // For a line of `cells` cells over states 0..states - 1 from state `start`: next(state, run) is
  // the state after one more cell (or `dead`), ends(state) whether the line may end in it, and
  // known(i) what is known of cell i. Only the states the known cells before a cell let the line
  // reach are looked at there (the only ones a count asks about), so a line whose cells are all
  // known costs a step a cell.
  template <typename TNext, typename TEnds, typename TKnown>
  void Build(int cells, int states, uint16_t start, uint16_t dead, const TNext& next,
             const TEnds& ends, const TKnown& known) {
    words_ = Words(states);
    const std::size_t size = static_cast<std::size_t>(cells + 1) * words_;
    reached_.assign(size, 0);
    bits_.assign(size, 0);
    reached_[start / 64] |= uint64_t{1} << (start % 64);
    for (int cell = 0; cell < cells; ++cell) {
      const TCellSet may = known(cell);
      EachReached(cell, [&](uint16_t state) {
        for (bool run : {true, false}) {
          if ((may & (run ? kMayBeRun : kMayBeGap)) == 0) continue;
          const uint16_t after = next(state, run);
          if (after != dead) Mark(reached_, cell + 1, after);
        }
      });
    }
    EachReached(cells, [&](uint16_t state) {
      if (ends(state)) Mark(bits_, cells, state);
    });
    for (int cell = cells - 1; cell >= 0; --cell) {
      const TCellSet may = known(cell);
      EachReached(cell, [&](uint16_t state) {
        for (bool run : {true, false}) {
          if ((may & (run ? kMayBeRun : kMayBeGap)) == 0) continue;
          const uint16_t after = next(state, run);
          if (after != dead && Live(cell + 1, after)) {
            Mark(bits_, cell, state);
            return;
          }
        }
      });
    }
  }

  /// Whether the line can be finished from `state`, reached with its first `placed` cells placed
  /// (false for a state the known cells before do not let it reach).
  bool Live(int placed, uint16_t state) const {
    return (bits_[static_cast<std::size_t>(placed) * words_ + state / 64] >> (state % 64) & 1) != 0;
  }

  /// How many states the line can be finished from with its first `placed` cells placed.
  int LiveCount(int placed) const {
    int count = 0;
    const std::size_t first = static_cast<std::size_t>(placed) * words_;
    for (std::size_t w = 0; w < words_; ++w) count += std::popcount(bits_[first + w]);
    return count;
  }

 private:
  static std::size_t Words(int states) { return static_cast<std::size_t>(states + 63) / 64; }
  void Mark(std::vector<uint64_t>& bits, int placed, uint16_t state) const {
    bits[static_cast<std::size_t>(placed) * words_ + state / 64] |= uint64_t{1} << (state % 64);
  }
  // visit(state) for each state reached with `placed` cells placed.
  template <typename TVisit>
  void EachReached(int placed, const TVisit& visit) const {
    const std::size_t first = static_cast<std::size_t>(placed) * words_;
    for (std::size_t w = 0; w < words_; ++w) {
      for (uint64_t word = reached_[first + w]; word != 0; word &= word - 1)
        visit(static_cast<uint16_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(word))));
    }
  }

  std::vector<uint64_t> reached_;  // [placed][state]: reached from the start, given the cells
  std::vector<uint64_t> bits_;     // [placed][state]: reached, and can be finished
  std::size_t words_ = 0;
};
