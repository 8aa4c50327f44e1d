#include "solver/lines/line_propagation.h"

#include <algorithm>

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

TLineMask Bit(int i) {
  return TLineMask{1} << i;
}

// The lowest cell of a non-empty set.
int Lowest(TLineMask cells) {
  const auto low = static_cast<uint64_t>(cells);
  if (low != 0) return __builtin_ctzll(low);
  return 64 + __builtin_ctzll(static_cast<uint64_t>(cells >> 64));
}

}  // namespace

TLinePropagation::TLinePropagation(const TPuzzle& puzzle, bool remember_lines,
                                   std::size_t cache_bytes)
    : puzzle_(puzzle),
      width_(puzzle.width),
      height_(puzzle.height),
      cells_(U(puzzle.width * puzzle.height), kUnknown),
      versions_(U(puzzle.width + puzzle.height), 0),
      solved_version_(U(puzzle.width + puzzle.height), kNeverSolved),
      noted_in_round_(U(puzzle.width + puzzle.height), 0),
      queued_(U(puzzle.width + puzzle.height), 0),
      masks_(std::max(puzzle.width, puzzle.height) <= kLongestShortLine),
      remember_lines_(remember_lines && masks_),
      cache_(puzzle.width + puzzle.height, std::max(puzzle.width, puzzle.height),
             remember_lines_ ? cache_bytes : 0) {}

void TLinePropagation::Load(const std::vector<TCellSet>& cells) {
  cells_ = cells;
  trail_.clear();
  if (masks_) {
    may_run_.assign(U(width_ + height_), 0);
    may_gap_.assign(U(width_ + height_), 0);
    for (std::size_t cell = 0; cell < cells_.size(); ++cell)
      SetMasks(static_cast<int>(cell) / width_, static_cast<int>(cell) % width_, cells_[cell]);
  }
  for (uint64_t& version : versions_) version = ++next_version_;
  for (int line = 0; line < width_ + height_; ++line) Enqueue(line);
}

std::size_t TLinePropagation::CellOf(int line, int i) const {
  return line < height_ ? U(line * width_ + i) : U(i * width_ + (line - height_));
}

const TRuns& TLinePropagation::RunsOf(int line) const {
  return line < height_ ? puzzle_.rows[U(line)] : puzzle_.columns[U(line - height_)];
}

void TLinePropagation::Enqueue(int line) {
  if (queued_[U(line)]) return;
  queued_[U(line)] = 1;
  queue_.push_back(line);
}

void TLinePropagation::SetMasks(int row, int column, TCellSet value) {
  // Without branches: which cells a search sets is seldom foreseen.
  const TLineMask in_row = Bit(column);
  const TLineMask in_column = Bit(row);
  const TLineMask run = TLineMask{0} - static_cast<TLineMask>((value & kMayBeRun) != 0);
  const TLineMask gap = TLineMask{0} - static_cast<TLineMask>((value & kMayBeGap) != 0);
  TLineMask& row_run = may_run_[U(row)];
  TLineMask& row_gap = may_gap_[U(row)];
  TLineMask& column_run = may_run_[U(height_ + column)];
  TLineMask& column_gap = may_gap_[U(height_ + column)];
  row_run = (row_run & ~in_row) | (in_row & run);
  row_gap = (row_gap & ~in_row) | (in_row & gap);
  column_run = (column_run & ~in_column) | (in_column & run);
  column_gap = (column_gap & ~in_column) | (in_column & gap);
}

void TLinePropagation::Set(std::size_t cell, TCellSet value) {
  const int index = static_cast<int>(cell);
  const int row = index / width_;
  SetAt(cell, row, index - row * width_, value);
}

void TLinePropagation::SetAt(std::size_t cell, int row, int column, TCellSet value) {
  uint64_t& row_version = versions_[U(row)];
  uint64_t& column_version = versions_[U(height_ + column)];
  trail_.push_back(TChange{static_cast<uint32_t>(cell), static_cast<uint16_t>(row),
                           static_cast<uint16_t>(column), cells_[cell], row_version,
                           column_version});
  row_version = ++next_version_;
  column_version = ++next_version_;
  cells_[cell] = value;
  if (masks_) SetMasks(row, column, value);
  Enqueue(row);
  Enqueue(height_ + column);
}

void TLinePropagation::Undo(std::size_t mark) {
  while (trail_.size() > mark) {
    const TChange& change = trail_.back();
    cells_[change.cell] = change.old;
    if (masks_) SetMasks(change.row, change.column, change.old);
    versions_[change.row] = change.row_version;
    versions_[U(height_) + change.column] = change.column_version;
    trail_.pop_back();
  }
}

void TLinePropagation::NoteLinesSolved(bool on) {
  noting_ = on;
  if (!on) return;
  lines_solved_.clear();
  if (++noting_round_ == 0) {
    std::fill(noted_in_round_.begin(), noted_in_round_.end(), 0);
    noting_round_ = 1;
  }
}

bool TLinePropagation::PropagateMasks(int line) {
  const TLineMask run_before = may_run_[U(line)];
  const TLineMask gap_before = may_gap_[U(line)];
  TLineMask may_run = run_before;
  TLineMask may_gap = gap_before;
  std::optional<bool> solvable;
  if (remember_lines_) solvable = cache_.Find(line, may_run, may_gap);
  if (!solvable) {
    const int length = line < height_ ? width_ : height_;
    solvable = SolveLineMasks(RunsOf(line), length, may_run, may_gap);
    if (remember_lines_) cache_.Store(line, run_before, gap_before, may_run, may_gap, *solvable);
  }
  if (!*solvable) return false;
  const TLineMask changed = (run_before & ~may_run) | (gap_before & ~may_gap);
  if (changed == 0) return true;
  // The line takes its new masks at once, and each cell it settles narrows its crossing line;
  // the trail holds each cell as Set would put it there.
  may_run_[U(line)] = may_run;
  may_gap_[U(line)] = may_gap;
  const bool is_row = line < height_;
  const int index = is_row ? line : line - height_;
  const TLineMask in_crossing = Bit(index);
  for (TLineMask rest = changed; rest != 0; rest &= rest - 1) {
    const int i = Lowest(rest);
    const TCellSet value = CellIn(may_run, may_gap, i);
    const int row = is_row ? index : i;
    const int column = is_row ? i : index;
    const int crossing = is_row ? height_ + i : i;
    const std::size_t cell = U(row * width_ + column);
    trail_.push_back(TChange{static_cast<uint32_t>(cell), static_cast<uint16_t>(row),
                             static_cast<uint16_t>(column), cells_[cell], versions_[U(row)],
                             versions_[U(height_ + column)]});
    cells_[cell] = value;
    versions_[U(crossing)] = ++next_version_;
    // A line solver only narrows: the crossing line loses the value the cell lost.
    may_run_[U(crossing)] &= (value & kMayBeRun) ? ~TLineMask{0} : ~in_crossing;
    may_gap_[U(crossing)] &= (value & kMayBeGap) ? ~TLineMask{0} : ~in_crossing;
    // Queued as Set queues them, the line itself too (Propagate passes over it unless it
    // changes again), so that lines are solved, and cells settled, in Set's order.
    Enqueue(row);
    Enqueue(height_ + column);
  }
  versions_[U(line)] = ++next_version_;
  return true;
}

bool TLinePropagation::PropagateLine(int line) {
  if (masks_) return PropagateMasks(line);
  const int length = line < height_ ? width_ : height_;
  buffer_.resize(U(length));
  for (int i = 0; i < length; ++i) buffer_[U(i)] = cells_[CellOf(line, i)];
  if (!line_solver_.Solve(RunsOf(line), buffer_)) return false;
  for (int i = 0; i < length; ++i) {
    const std::size_t cell = CellOf(line, i);
    if (buffer_[U(i)] == cells_[cell]) continue;
    const int row = line < height_ ? line : i;
    SetAt(cell, row, line < height_ ? i : line - height_, buffer_[U(i)]);
  }
  return true;
}

bool TLinePropagation::Propagate() {
  // A short line takes well under a microsecond, a long one up to about a millisecond.
  const std::size_t lines_between_looks = masks_ ? 256 : 1;
  for (std::size_t next = 0; next < queue_.size(); ++next) {
    const int line = queue_[next];
    queued_[U(line)] = 0;
    if (noting_ && noted_in_round_[U(line)] != noting_round_) {
      noted_in_round_[U(line)] = noting_round_;
      lines_solved_.push_back(line);
    }
    const bool stopped = stop_ != nullptr && next % lines_between_looks == 0 && stop_->Requested();
    // A line as it was when last solved would solve to itself.
    if (!stopped && versions_[U(line)] == solved_version_[U(line)]) continue;
    if (stopped || !PropagateLine(line)) {
      for (std::size_t left = next + 1; left < queue_.size(); ++left) queued_[U(queue_[left])] = 0;
      queue_.clear();
      return false;
    }
    solved_version_[U(line)] = versions_[U(line)];
  }
  queue_.clear();
  return true;
}
