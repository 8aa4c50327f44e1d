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

std::size_t TLineSolver::At(int j, int i) const {
  return band_offset_[U(j)] + U(i - band_begin_[U(j)]);
}

bool TLineSolver::GapStep(int j, int i) const {
  return i < band_end_[U(j)] && ((*cells_)[U(i)] & kMayBeGap) != 0;
}

bool TLineSolver::Fits(int j, int i) const {
  const int end = i + (*runs_)[U(j)];
  if (end > n_ || gaps_before_[U(end)] != gaps_before_[U(i)]) return false;
  return end == n_ || ((*cells_)[U(end)] & kMayBeGap) != 0;
}

int TLineSolver::After(int j, int i) const {
  const int end = i + (*runs_)[U(j)];
  return end == n_ ? n_ : end + 1;
}

bool TLineSolver::Tables(const TRuns& runs, const std::vector<TCellSet>& cells) {
  runs_ = &runs;
  cells_ = &cells;
  n_ = static_cast<int>(cells.size());
  const int n = n_;
  const int k = static_cast<int>(runs.size());

  // State (j, i): the cells before i hold runs 1..j and run j + 1 may start at i. The runs
  // alone bound i for each j: at least the cells runs 1..j take with a gap after each, at most
  // what leaves room for the rest. Only states within those bands are kept, so a line costs its
  // length plus its runs times its slack (the cells its runs and their gaps leave over), which
  // is its length times its runs at most and its length alone when the clue fills it.
  band_begin_.resize(U(k + 1));
  band_end_.resize(U(k + 1));
  band_offset_.resize(U(k + 2));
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
  std::size_t states = 0;
  for (int j = 0; j <= k; ++j) {
    band_offset_[U(j)] = states;
    states += U(band_end_[U(j)] - band_begin_[U(j)] + 1);
  }
  band_offset_[U(k + 1)] = states;

  gaps_before_.assign(U(n + 1), 0);
  for (int i = 0; i < n; ++i)
    gaps_before_[U(i + 1)] = gaps_before_[U(i)] + (cells[U(i)] == kMayBeGap ? 1 : 0);

  forward_.assign(states, 0);
  forward_[At(0, 0)] = 1;
  for (int j = 0; j <= k; ++j) {
    for (int i = band_begin_[U(j)]; i <= band_end_[U(j)]; ++i) {
      if (!forward_[At(j, i)]) continue;
      if (GapStep(j, i)) forward_[At(j, i + 1)] = 1;
      if (j < k && Fits(j, i)) forward_[At(j + 1, After(j, i))] = 1;
    }
  }
  if (!forward_[At(k, n)]) return false;

  backward_.assign(states, 0);
  backward_[At(k, n)] = 1;
  for (int j = k; j >= 0; --j) {
    for (int i = band_end_[U(j)]; i >= band_begin_[U(j)]; --i) {
      bool ok = backward_[At(j, i)] != 0;
      if (!ok && GapStep(j, i) && backward_[At(j, i + 1)]) ok = true;
      if (!ok && j < k && Fits(j, i) && backward_[At(j + 1, After(j, i))]) ok = true;
      backward_[At(j, i)] = ok ? 1 : 0;
    }
  }
  return true;
}

bool TLineSolver::SolveAnyLength(const TRuns& runs, std::vector<TCellSet>& cells) {
  if (!Tables(runs, cells)) return false;
  const int n = n_;
  const int k = static_cast<int>(runs.size());
  run_cover_.assign(U(n + 1), 0);
  may_gap_.assign(U(n), 0);
  for (int j = 0; j <= k; ++j) {
    for (int i = band_begin_[U(j)]; i <= band_end_[U(j)]; ++i) {
      if (!forward_[At(j, i)]) continue;
      // A gap at i between run j and run j + 1.
      if (GapStep(j, i) && backward_[At(j, i + 1)]) may_gap_[U(i)] = 1;
      // Run j + 1 on [i, end), then its gap.
      if (j < k && Fits(j, i) && backward_[At(j + 1, After(j, i))]) {
        const int end = i + runs[U(j)];
        ++run_cover_[U(i)];
        --run_cover_[U(end)];
        if (end < n) may_gap_[U(end)] = 1;
      }
    }
  }

  int cover = 0;
  for (int i = 0; i < n; ++i) {
    cover += run_cover_[U(i)];
    // Never empty: the arrangement that made forward_ reach the end gives every cell a value.
    const TCellSet allowed =
        static_cast<TCellSet>((cover > 0 ? kMayBeRun : 0) | (may_gap_[U(i)] ? kMayBeGap : 0));
    cells[U(i)] &= allowed;
  }
  return true;
}

bool TLineSolver::RunSpans(const TRuns& runs, const std::vector<TCellSet>& cells,
                           std::vector<TRunSpan>& spans) {
  spans.clear();
  if (!Tables(runs, cells)) return false;
  const int k = static_cast<int>(runs.size());
  for (int j = 0; j < k; ++j) {
    TRunSpan span{-1, -1};
    for (int i = band_begin_[U(j)]; i <= band_end_[U(j)]; ++i) {
      if (!forward_[At(j, i)] || !Fits(j, i) || !backward_[At(j + 1, After(j, i))]) continue;
      if (span.first_start < 0) span.first_start = i;
      span.last_start = i;
    }
    spans.push_back(span);
  }
  return true;
}
