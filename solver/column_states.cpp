#include "solver/column_states.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <map>

TColumnStates::TColumnStates(const std::vector<TRunMask>& matching_lines) {
  // Works from the bottom up. At depth d (d cells known) a prefix's state is fixed by the
  // states of its two extensions, so equal pairs mean equal completions; a prefix both of whose
  // extensions are dead is dead.
  std::vector<int> below(std::size_t{1} << kGridSize, kDead);  // state of each full-depth prefix
  for (TRunMask line : matching_lines) below[line] = 0;
  widest_ = matching_lines.empty() ? 0 : 1;

  for (int depth = kGridSize - 1; depth >= 0; --depth) {
    std::vector<int> here(std::size_t{1} << depth, kDead);
    std::map<std::array<int8_t, 2>, int> state_of_pair;
    std::vector<std::array<int8_t, 2>>& transitions = transitions_[depth + 1];
    for (std::size_t prefix = 0; prefix < here.size(); ++prefix) {
      std::array<int8_t, 2> pair = {static_cast<int8_t>(below[prefix]),
                                    static_cast<int8_t>(below[prefix | (std::size_t{1} << depth)])};
      if (pair[0] == kDead && pair[1] == kDead) continue;
      auto [found, added] = state_of_pair.try_emplace(pair, static_cast<int>(transitions.size()));
      if (added) {
        transitions.push_back(pair);
        AddReach(depth + 1, pair);
      }
      here[prefix] = found->second;
    }
    // A clue of at most five runs gives a column at most a dozen states at any depth.
    assert(transitions.size() < 128);
    widest_ = std::max(widest_, static_cast<int>(transitions.size()));

    std::vector<std::vector<TRunMask>>& completions = completions_[depth + 1];
    completions.resize(transitions.size());
    const TRunMask known_rows = (1u << depth) - 1;
    for (TRunMask line : matching_lines) {
      completions[static_cast<std::size_t>(here[line & known_rows])].push_back(line & ~known_rows);
    }
    // Lines the clue accepts all have the same number of run cells, so completions of one
    // state do too.
    for (const std::vector<TRunMask>& lower : completions) {
      run_cells_left_[depth + 1].push_back(std::popcount(lower.front()));
    }
    below = std::move(here);
  }
  start_ = below[0];
}

void TColumnStates::AddReach(int row, const std::array<int8_t, 2>& next) {
  TRunMask may_run = 0;
  TRunMask may_gap = 0;
  const TRunMask this_row = 1u << (row - 1);
  for (bool run_cell : {false, true}) {
    int state = next[run_cell ? 1 : 0];
    if (state == kDead) continue;
    (run_cell ? may_run : may_gap) |= this_row;
    if (row < kGridSize) {
      may_run |= may_run_[row + 1][static_cast<std::size_t>(state)];
      may_gap |= may_gap_[row + 1][static_cast<std::size_t>(state)];
    }
  }
  may_run_[row].push_back(may_run);
  may_gap_[row].push_back(may_gap);
}
