#include "solver/lines/line_solver.h"

#include "solver/lines/short_line_solver.h"

#include <algorithm>
#include <cstddef>

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

bool TLineSolver::Solve(const TRuns& runs, std::vector<TCellSet>& cells) {
  if (cells.size() <= static_cast<std::size_t>(kLongestShortLine))
    return SolveShortLine(runs, cells);
  // The settled ends of a long line take no part in what is left to decide: known gaps, and a
  // block of known run cells closed by a known gap, which can only be the first (or last) run.
  // So a long line whose open cells lie together (a small picture in a large grid) is solved as
  // the short line they make.
  std::size_t begin = 0;
  std::size_t end = cells.size();
  std::size_t first_run = 0;
  std::size_t last_run = runs.size();  // past the last run still to place
  const auto length = [](std::size_t from, std::size_t to) { return static_cast<int>(to - from); };
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    while (begin < end && cells[begin] == kMayBeGap) ++begin;
    while (end > begin && cells[end - 1] == kMayBeGap) --end;
    std::size_t block_end = begin;
    while (block_end < end && cells[block_end] == kMayBeRun) ++block_end;
    if (block_end > begin && block_end < end && cells[block_end] == kMayBeGap) {
      if (first_run == last_run || runs[first_run] != length(begin, block_end)) return false;
      ++first_run;
      begin = block_end;
      trimmed = true;
    }
    std::size_t block_begin = end;
    while (block_begin > begin && cells[block_begin - 1] == kMayBeRun) --block_begin;
    if (block_begin < end && block_begin > begin && cells[block_begin - 1] == kMayBeGap) {
      if (first_run == last_run || runs[last_run - 1] != length(block_begin, end)) return false;
      --last_run;
      end = block_begin;
      trimmed = true;
    }
  }
  if (begin == end) return first_run == last_run;
  if (begin == 0 && end == cells.size()) return SolveAnyLength(runs, cells);
  const auto at = [&](std::size_t i) { return cells.begin() + static_cast<std::ptrdiff_t>(i); };
  const auto run_at = [&](std::size_t j) { return runs.begin() + static_cast<std::ptrdiff_t>(j); };
  trimmed_.assign(at(begin), at(end));
  trimmed_runs_.assign(run_at(first_run), run_at(last_run));
  const bool solvable = trimmed_.size() <= static_cast<std::size_t>(kLongestShortLine)
                            ? SolveShortLine(trimmed_runs_, trimmed_)
                            : SolveAnyLength(trimmed_runs_, trimmed_);
  if (!solvable) return false;
  std::copy(trimmed_.begin(), trimmed_.end(), at(begin));
  return true;
}

bool TLineSolver::Tables(const TRuns& runs, const std::vector<TCellSet>& cells) {
  const int n = static_cast<int>(cells.size());
  const int k = static_cast<int>(runs.size());

  // State (j, i): the cells before i hold runs 1..j and run j + 1 may start at i. The runs
  // alone bound i for each j: at least the cells runs 1..j take with a gap after each, at most
  // what leaves room for the rest. Only states within those bands are kept, so a line costs its
  // length plus its runs times its slack (the cells its runs and their gaps leave over), which
  // is its length times its runs at most and its length alone when the clue fills it.
  band_begin_.resize(U(k + 1));
  band_end_.resize(U(k + 1));
  int needed = 0;  // cells runs 1..j take, a gap after each
  for (int j = 0; j <= k; ++j) {
    band_begin_[U(j)] = std::min(needed, n);
    if (j < k) needed += runs[U(j)] + 1;
  }
  band_end_[U(k)] = n;
  int rest = -1;  // cells runs j+1..k take, a gap between neighbours
  for (int j = k - 1; j >= 0; --j) {
    rest += runs[U(j)] + 1;
    band_end_[U(j)] = n - rest;
    if (band_end_[U(j)] < band_begin_[U(j)]) return false;
  }
  band_base_.resize(U(k + 1));
  std::ptrdiff_t states = 0;
  for (int j = 0; j <= k; ++j) {
    band_base_[U(j)] = states - band_begin_[U(j)];
    states += band_end_[U(j)] - band_begin_[U(j)] + 1;
  }

  gaps_before_.assign(U(n + 1), 0);
  for (int i = 0; i < n; ++i)
    gaps_before_[U(i + 1)] = gaps_before_[U(i)] + (cells[U(i)] == kMayBeGap ? 1 : 0);
  forward_.assign(static_cast<std::size_t>(states), 0);
  backward_.assign(static_cast<std::size_t>(states), 0);

  // Locals for the loops: a store through a byte pointer could change any member, so members
  // would be read again after each one.
  const TLineTables t = View(runs, cells);
  uint8_t* forward = forward_.data();
  uint8_t* backward = backward_.data();
  forward[t.At(0, 0)] = 1;
  for (int j = 0; j <= k; ++j) {
    const std::ptrdiff_t here = t.base[j];
    const std::ptrdiff_t next = j < k ? t.base[j + 1] : 0;
    const int begin = t.band_begin[j];
    const int end = t.band_end[j];
    for (int i = begin; i <= end; ++i) {
      if (!forward[here + i]) continue;
      if (t.GapStep(end, i)) forward[here + i + 1] = 1;
      if (j < k && t.Fits(j, i)) forward[next + t.After(j, i)] = 1;
    }
  }
  if (!forward[t.At(k, n)]) return false;

  backward[t.At(k, n)] = 1;
  for (int j = k; j >= 0; --j) {
    const std::ptrdiff_t here = t.base[j];
    const std::ptrdiff_t next = j < k ? t.base[j + 1] : 0;
    const int begin = t.band_begin[j];
    const int end = t.band_end[j];
    for (int i = end; i >= begin; --i) {
      bool ok = backward[here + i] != 0;
      if (!ok && t.GapStep(end, i) && backward[here + i + 1]) ok = true;
      if (!ok && j < k && t.Fits(j, i) && backward[next + t.After(j, i)]) ok = true;
      backward[here + i] = ok ? 1 : 0;
    }
  }
  return true;
}

TLineSolver::TLineTables TLineSolver::View(const TRuns& runs,
                                           const std::vector<TCellSet>& cells) const {
  return TLineTables{
      runs.data(),      cells.data(),      gaps_before_.data(),           band_begin_.data(),
      band_end_.data(), band_base_.data(), static_cast<int>(cells.size())};
}

bool TLineSolver::SolveAnyLength(const TRuns& runs, std::vector<TCellSet>& cells) {
  if (!Tables(runs, cells)) return false;
  const TLineTables t = View(runs, cells);
  const int n = t.n;
  const int k = static_cast<int>(runs.size());
  const uint8_t* forward = forward_.data();
  const uint8_t* backward = backward_.data();
  run_cover_.assign(U(n + 1), 0);
  may_gap_.assign(U(n), 0);
  int* run_cover = run_cover_.data();
  uint8_t* may_gap = may_gap_.data();
  for (int j = 0; j <= k; ++j) {
    const std::ptrdiff_t here = t.base[j];
    const std::ptrdiff_t next = j < k ? t.base[j + 1] : 0;
    const int begin = t.band_begin[j];
    const int end = t.band_end[j];
    for (int i = begin; i <= end; ++i) {
      if (!forward[here + i]) continue;
      // A gap at i between run j and run j + 1.
      if (t.GapStep(end, i) && backward[here + i + 1]) may_gap[i] = 1;
      // Run j + 1 on [i, run_end), then its gap.
      if (j < k && t.Fits(j, i) && backward[next + t.After(j, i)]) {
        const int run_end = i + t.runs[j];
        ++run_cover[i];
        --run_cover[run_end];
        if (run_end < n) may_gap[run_end] = 1;
      }
    }
  }

  int cover = 0;
  for (int i = 0; i < n; ++i) {
    cover += run_cover[i];
    // Never empty: the arrangement that made forward_ reach the end gives every cell a value.
    const TCellSet allowed =
        static_cast<TCellSet>((cover > 0 ? kMayBeRun : 0) | (may_gap[i] ? kMayBeGap : 0));
    cells[U(i)] &= allowed;
  }
  return true;
}

bool TLineSolver::RunSpans(const TRuns& runs, const std::vector<TCellSet>& cells,
                           std::vector<TRunSpan>& spans) {
  spans.clear();
  if (!Tables(runs, cells)) return false;
  const TLineTables t = View(runs, cells);
  const int k = static_cast<int>(runs.size());
  for (int j = 0; j < k; ++j) {
    TRunSpan span{-1, -1};
    for (int i = t.band_begin[j]; i <= t.band_end[j]; ++i) {
      if (!forward_[t.At(j, i)] || !t.Fits(j, i) || !backward_[t.At(j + 1, t.After(j, i))])
        continue;
      if (span.first_start < 0) span.first_start = i;
      span.last_start = i;
    }
    spans.push_back(span);
  }
  return true;
}
