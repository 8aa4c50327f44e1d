#include "solver/lines/short_line_solver.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

// Bit p of a position set stands for "before cell p" (p = 0..n), of a cell set for cell p.
// A line is in state (j, p) when its first p cells hold runs 1..j and run j + 1 may start at p.

namespace {

// Positions 0..n in one word of `kBits` bits, n < kBits.
template <typename TBits, int kBits>
class TWordLine {
 public:
  static TBits Bit(int p) { return TBits{1} << p; }

  // Shifts that give nothing when everything is shifted out.
  static TBits Left(TBits bits, int by) { return by >= kBits ? 0 : bits << by; }
  static TBits Right(TBits bits, int by) { return by >= kBits ? 0 : bits >> by; }

  // `gaps` and `runs`: the cells that may be gaps and those that may be runs, all below n.
  TWordLine(TBits gaps, TBits runs, int n) : gaps_(gaps), runs_(runs) {
    // Distances 1, 2, 4, ... up to n.
    while (steps_ < kMostSteps && (TBits{1} << steps_) <= static_cast<TBits>(n)) {
      gap_spans_[steps_] = gaps;
      gaps &= gaps >> (1 << steps_);
      ++steps_;
    }
  }

  // Positions reachable from `from` by passing over cells that may be gaps, rightwards: adding
  // a position's bit to a block of such cells carries it to the block's end, and the bits that
  // the carry flipped are the positions passed.
  TBits GapsRight(TBits from) const { return ((gaps_ + (from & gaps_)) ^ gaps_) | from; }

  // Positions from which `to` is reachable that way; by distances 1, 2, 4, ... in turn, which
  // add up to every distance (carries run the other way).
  TBits GapsLeft(TBits to) const {
    for (int s = 0; s < steps_; ++s) to |= (to >> (1 << s)) & gap_spans_[s];
    return to;
  }

  // The cells p whose `length` cells from p may all be runs. Most runs are one or two cells
  // long, for which a loop costs less than steps by powers of two.
  TBits RunStarts(int length) const {
    TBits starts = runs_;
    for (int t = 1; t < length; ++t) starts &= runs_ >> t;
    return starts;
  }

  // The cells of runs of `length` cells that start at `starts`.
  static TBits RunCells(TBits starts, int length) {
    TBits cells = 0;
    for (int t = 0; t < length; ++t) cells |= starts << t;
    return cells;
  }

 private:
  static constexpr int kMostSteps = kBits == 64 ? 6 : 7;
  TBits gaps_;
  TBits runs_;
  // [s]: the positions p whose cells p..p+2^s-1 may all be gaps.
  TBits gap_spans_[kMostSteps];
  int steps_ = 0;
};

template <typename TBits, int kBits>
bool SolveInWord(const TRuns& runs, int n, TBits& may_run, TBits& may_gap) {
  using TLine = TWordLine<TBits, kBits>;
  // Lambdas rather than pointers to the functions, which the compiler may leave as calls.
  const auto Bit = [](int p) { return TLine::Bit(p); };
  const auto Left = [](TBits bits, int by) { return TLine::Left(bits, by); };
  const auto Right = [](TBits bits, int by) { return TLine::Right(bits, by); };
  assert(n < kBits);
  const std::size_t k = runs.size();
  // k runs need 2k - 1 cells at least.
  if (2 * static_cast<int>(k) > n + 1) return false;
  const TBits positions = n == kBits - 1 ? ~TBits{0} : Bit(n + 1) - 1;
  const TBits cells = Bit(n) - 1;
  const TLine line(may_gap & cells, may_run & cells, n);

  // Where each run may stand, ignoring the others: every cell under it may be a run, and the
  // cell after it, if any, a gap.
  TBits fits[kBits / 2 + 1];
  for (std::size_t j = 0; j < k; ++j) {
    const int length = runs[j];
    if (length > n) return false;
    fits[j] = line.RunStarts(length) & ((may_gap >> length) | Bit(n - length));
  }
  // After run j placed at p: the position past it and its gap (the end of the line at most).
  const auto after = [n, Bit, Left](TBits starts, int length) {
    TBits next = Left(starts, length + 1);
    if (starts & Bit(n - length)) next |= Bit(n);
    return next;
  };
  // The starts p whose run, placed there, leads into `next`.
  const auto before = [n, Bit, Right](TBits next, int length) {
    TBits starts = Right(next, length + 1);
    if (next & Bit(n)) starts |= Bit(n - length);
    return starts;
  };

  TBits forward[kBits / 2 + 2];
  forward[0] = line.GapsRight(Bit(0));
  for (std::size_t j = 0; j < k; ++j) {
    const TBits starts = forward[j] & fits[j];
    if (starts == 0) return false;
    forward[j + 1] = line.GapsRight(after(starts, runs[j]) & positions);
  }
  if (!(forward[k] & Bit(n))) return false;

  TBits backward[kBits / 2 + 2];
  backward[k] = line.GapsLeft(Bit(n));
  for (std::size_t j = k; j-- > 0;)
    backward[j] = line.GapsLeft(before(backward[j + 1], runs[j]) & fits[j]);

  TBits run_cells = 0;
  TBits gap_cells = 0;
  for (std::size_t j = 0; j <= k; ++j) {
    // A gap between run j and run j + 1.
    gap_cells |= forward[j] & may_gap & (backward[j] >> 1);
    if (j == k) break;
    const TBits starts = forward[j] & fits[j] & before(backward[j + 1], runs[j]);
    run_cells |= line.RunCells(starts, runs[j]);
    gap_cells |= starts << runs[j];  // the gap after the run
  }
  may_run &= run_cells;
  may_gap &= gap_cells;
  return true;
}

}  // namespace

bool SolveLineMasks(const TRuns& runs, int n, TLineMask& may_run, TLineMask& may_gap) {
  assert(n <= kLongestShortLine);
  if (n >= 64) return SolveInWord<TLineMask, 128>(runs, n, may_run, may_gap);
  uint64_t run = static_cast<uint64_t>(may_run);
  uint64_t gap = static_cast<uint64_t>(may_gap);
  if (!SolveInWord<uint64_t, 64>(runs, n, run, gap)) return false;
  may_run = run;
  may_gap = gap;
  return true;
}

bool SolveShortLine(const TRuns& runs, std::vector<TCellSet>& cells) {
  const int n = static_cast<int>(cells.size());
  TLineMask may_run = 0;
  TLineMask may_gap = 0;
  for (int i = 0; i < n; ++i) {
    if (cells[static_cast<std::size_t>(i)] & kMayBeRun) may_run |= TLineMask{1} << i;
    if (cells[static_cast<std::size_t>(i)] & kMayBeGap) may_gap |= TLineMask{1} << i;
  }
  if (!SolveLineMasks(runs, n, may_run, may_gap)) return false;
  for (int i = 0; i < n; ++i) cells[static_cast<std::size_t>(i)] = CellIn(may_run, may_gap, i);
  return true;
}
