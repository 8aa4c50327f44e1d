#include "solver/short_line_solver.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

// Bit p of a position set stands for "before cell p" (p = 0..n), of a cell set for cell p.
// A line is in state (j, p) when its first p cells hold runs 1..j and run j + 1 may start at p.

namespace {

using TBits = uint64_t;

TBits Bit(int p) {
  return TBits{1} << p;
}

// Shifts that give nothing when everything is shifted out.
TBits Left(TBits bits, int by) {
  return by >= 64 ? 0 : bits << by;
}
TBits Right(TBits bits, int by) {
  return by >= 64 ? 0 : bits >> by;
}

// `steps[s]` holds the positions p whose cells p..p+2^s-1 may all be gaps.
struct TGapSteps {
  TBits steps[6];
};

TGapSteps GapSteps(TBits gaps) {
  TGapSteps result{};
  TBits all = gaps;
  for (int s = 0; s < 6; ++s) {
    result.steps[s] = all;
    all &= all >> (1 << s);
  }
  return result;
}

// Positions reachable from `from` by passing over cells that may be gaps, rightwards; by
// distances 1, 2, 4, ... in turn, which add up to every distance.
TBits GapsRight(TBits from, const TGapSteps& gaps) {
  for (int s = 0; s < 6; ++s) from |= (from & gaps.steps[s]) << (1 << s);
  return from;
}

// Positions from which `to` is reachable that way.
TBits GapsLeft(TBits to, const TGapSteps& gaps) {
  for (int s = 0; s < 6; ++s) to |= (to >> (1 << s)) & gaps.steps[s];
  return to;
}

}  // namespace

bool SolveShortLine(const TRuns& runs, std::vector<TCellSet>& cells) {
  const int n = static_cast<int>(cells.size());
  assert(n <= kLongestShortLine);
  const std::size_t k = runs.size();
  // k runs need 2k - 1 cells at least.
  if (2 * static_cast<int>(k) > n + 1) return false;
  TBits may_run = 0;
  TBits may_gap = 0;
  for (int i = 0; i < n; ++i) {
    if (cells[static_cast<std::size_t>(i)] & kMayBeRun) may_run |= Bit(i);
    if (cells[static_cast<std::size_t>(i)] & kMayBeGap) may_gap |= Bit(i);
  }
  const TBits positions = n == 63 ? ~TBits{0} : Bit(n + 1) - 1;
  const TGapSteps gaps = GapSteps(may_gap);

  // Where each run may stand, ignoring the others: every cell under it may be a run, and the
  // cell after it, if any, a gap.
  TBits fits[kLongestShortLine + 1];
  for (std::size_t j = 0; j < k; ++j) {
    const int length = runs[j];
    if (length > n) return false;
    TBits under = may_run;
    for (int t = 1; t < length; ++t) under &= may_run >> t;
    fits[j] = under & ((may_gap >> length) | Bit(n - length));
  }
  // After run j placed at p: the position past it and its gap (the end of the line at most).
  const auto after = [n](TBits starts, int length) {
    TBits next = Left(starts, length + 1);
    if (starts & Bit(n - length)) next |= Bit(n);
    return next;
  };
  // The starts p whose run, placed there, leads into `next`.
  const auto before = [n](TBits next, int length) {
    TBits starts = Right(next, length + 1);
    if (next & Bit(n)) starts |= Bit(n - length);
    return starts;
  };

  TBits forward[kLongestShortLine + 2];
  forward[0] = GapsRight(Bit(0), gaps) & positions;
  for (std::size_t j = 0; j < k; ++j)
    forward[j + 1] = GapsRight(after(forward[j] & fits[j], runs[j]) & positions, gaps) & positions;
  if (!(forward[k] & Bit(n))) return false;

  TBits backward[kLongestShortLine + 2];
  backward[k] = GapsLeft(Bit(n), gaps);
  for (std::size_t j = k; j-- > 0;)
    backward[j] = GapsLeft(before(backward[j + 1], runs[j]) & fits[j], gaps);

  TBits run_cells = 0;
  TBits gap_cells = 0;
  for (std::size_t j = 0; j <= k; ++j) {
    // A gap between run j and run j + 1.
    gap_cells |= forward[j] & may_gap & (backward[j] >> 1);
    if (j == k) break;
    const TBits starts = forward[j] & fits[j] & before(backward[j + 1], runs[j]);
    for (int t = 0; t < runs[j]; ++t) run_cells |= starts << t;
    gap_cells |= starts << runs[j];  // the gap after the run
  }
  for (int i = 0; i < n; ++i) {
    const TCellSet allowed = static_cast<TCellSet>(((run_cells >> i) & 1 ? kMayBeRun : 0) |
                                                   ((gap_cells >> i) & 1 ? kMayBeGap : 0));
    cells[static_cast<std::size_t>(i)] &= allowed;
  }
  return true;
}
