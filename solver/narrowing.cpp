#include "solver/narrowing.h"

#include <algorithm>

namespace {

// For each crossing line (bit i - 1 of the masks), the lines that may hold a run cell there and
// those that may hold a gap, from every remaining arrangement of each line.
struct TReach {
  OneBased<TRunMask, kGridSize> may_run{};
  OneBased<TRunMask, kGridSize> may_gap{};
};

TReach ReachOf(const OneBased<std::vector<TRunMask>, kGridSize>& lines) {
  TReach reach;
  for (int i = 1; i <= kGridSize; ++i) {
    TRunMask any_run = 0;
    TRunMask any_gap = 0;
    for (TRunMask runs : lines[i]) {
      any_run |= runs;
      any_gap |= ~runs & kFullLine;
    }
    // Line i's cell j may be a run cell: record it under crossing line j as its cell i.
    for (int j = 1; j <= kGridSize; ++j) {
      if ((any_run >> (j - 1)) & 1u) reach.may_run[j] |= 1u << (i - 1);
      if ((any_gap >> (j - 1)) & 1u) reach.may_gap[j] |= 1u << (i - 1);
    }
  }
  return reach;
}

// Keeps the arrangements whose every cell the crossing lines allow; true when any was dropped.
bool Narrow(OneBased<std::vector<TRunMask>, kGridSize>& lines, const TReach& crossing) {
  bool dropped = false;
  for (int i = 1; i <= kGridSize; ++i) {
    const TRunMask may_run = crossing.may_run[i];
    const TRunMask may_gap = crossing.may_gap[i];
    std::vector<TRunMask>& options = lines[i];
    auto kept = std::remove_if(options.begin(), options.end(), [&](TRunMask runs) {
      return (runs & ~may_run) != 0 || (~runs & kFullLine & ~may_gap) != 0;
    });
    dropped = dropped || kept != options.end();
    options.erase(kept, options.end());
  }
  return dropped;
}

}  // namespace

void NarrowToEachOther(TLineOptions& options) {
  bool changed = true;
  while (changed) {
    changed = Narrow(options.Rows, ReachOf(options.Columns));
    changed = Narrow(options.Columns, ReachOf(options.Rows)) || changed;
  }
}
