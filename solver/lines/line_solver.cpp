#include "solver/lines/line_solver.h"

#include "solver/lines/short_line_solver.h"

#include <algorithm>
#include <cstddef>

namespace {

std::size_t At(int j, int i, int length) {
  return static_cast<std::size_t>(j) * static_cast<std::size_t>(length + 1) +
         static_cast<std::size_t>(i);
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

bool TLineSolver::SolveAnyLength(const TRuns& runs, std::vector<TCellSet>& cells) {
  const int n = static_cast<int>(cells.size());
  const int k = static_cast<int>(runs.size());
  const auto u = [](int i) { return static_cast<std::size_t>(i); };

  gaps_before_.assign(u(n + 1), 0);
  for (int i = 0; i < n; ++i)
    gaps_before_[u(i + 1)] = gaps_before_[u(i)] + (cells[u(i)] == kMayBeGap ? 1 : 0);
  const auto may_gap = [&](int i) { return (cells[u(i)] & kMayBeGap) != 0; };
  // Run j (0-based) may stand on cells [i, i + length) and end there: no known gap under it,
  // and the cell after it, if any, may be a gap.
  const auto fits = [&](int j, int i) {
    const int end = i + runs[u(j)];
    if (end > n || gaps_before_[u(end)] != gaps_before_[u(i)]) return false;
    return end == n || may_gap(end);
  };
  // Where the next run may start after run j is placed at i: past its end and the gap after it.
  const auto after = [&](int j, int i) {
    const int end = i + runs[u(j)];
    return end == n ? n : end + 1;
  };

  forward_.assign(u(k + 1) * u(n + 1), 0);
  forward_[At(0, 0, n)] = 1;
  for (int j = 0; j <= k; ++j) {
    for (int i = 0; i <= n; ++i) {
      if (!forward_[At(j, i, n)]) continue;
      if (i < n && may_gap(i)) forward_[At(j, i + 1, n)] = 1;
      if (j < k && fits(j, i)) forward_[At(j + 1, after(j, i), n)] = 1;
    }
  }
  if (!forward_[At(k, n, n)]) return false;

  backward_.assign(u(k + 1) * u(n + 1), 0);
  backward_[At(k, n, n)] = 1;
  for (int j = k; j >= 0; --j) {
    for (int i = n; i >= 0; --i) {
      bool ok = backward_[At(j, i, n)] != 0;
      if (!ok && i < n && may_gap(i) && backward_[At(j, i + 1, n)]) ok = true;
      if (!ok && j < k && fits(j, i) && backward_[At(j + 1, after(j, i), n)]) ok = true;
      backward_[At(j, i, n)] = ok ? 1 : 0;
    }
  }

  run_cover_.assign(u(n + 1), 0);
  may_gap_.assign(u(n), 0);
  for (int j = 0; j <= k; ++j) {
    for (int i = 0; i <= n; ++i) {
      if (!forward_[At(j, i, n)]) continue;
      // A gap at i between run j and run j + 1.
      if (i < n && may_gap(i) && backward_[At(j, i + 1, n)]) may_gap_[u(i)] = 1;
      // Run j + 1 on [i, end), then its gap.
      if (j < k && fits(j, i) && backward_[At(j + 1, after(j, i), n)]) {
        const int end = i + runs[u(j)];
        ++run_cover_[u(i)];
        --run_cover_[u(end)];
        if (end < n) may_gap_[u(end)] = 1;
      }
    }
  }

  int cover = 0;
  for (int i = 0; i < n; ++i) {
    cover += run_cover_[u(i)];
    // Never empty: the arrangement that made forward_ reach the end gives every cell a value.
    const TCellSet allowed =
        static_cast<TCellSet>((cover > 0 ? kMayBeRun : 0) | (may_gap_[u(i)] ? kMayBeGap : 0));
    cells[u(i)] &= allowed;
  }
  return true;
}
