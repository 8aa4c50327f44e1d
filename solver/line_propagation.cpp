#include "solver/line_propagation.h"

#include <algorithm>

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

TLinePropagation::TLinePropagation(const TPuzzle& puzzle, bool remember_lines,
                                   std::size_t cache_bytes)
    : puzzle_(puzzle),
      width_(puzzle.width),
      height_(puzzle.height),
      cells_(U(puzzle.width * puzzle.height), kUnknown),
      queued_(U(puzzle.width + puzzle.height), 0),
      remember_lines_(remember_lines),
      cache_(puzzle.width + puzzle.height, std::max(puzzle.width, puzzle.height),
             remember_lines ? cache_bytes : 0) {}

void TLinePropagation::Load(const std::vector<TCellSet>& cells) {
  cells_ = cells;
  trail_.clear();
  for (int line = 0; line < width_ + height_; ++line) Enqueue(line);
}

std::size_t TLinePropagation::CellOf(int line, int i) const {
  return line < height_ ? U(line * width_ + i) : U(i * width_ + (line - height_));
}

void TLinePropagation::Enqueue(int line) {
  if (queued_[U(line)]) return;
  queued_[U(line)] = 1;
  queue_.push_back(line);
}

void TLinePropagation::Set(std::size_t cell, TCellSet value) {
  trail_.emplace_back(cell, cells_[cell]);
  cells_[cell] = value;
  const int index = static_cast<int>(cell);
  Enqueue(index / width_);
  Enqueue(height_ + index % width_);
}

void TLinePropagation::Undo(std::size_t mark) {
  while (trail_.size() > mark) {
    cells_[trail_.back().first] = trail_.back().second;
    trail_.pop_back();
  }
}

bool TLinePropagation::SolveLine(int line, const TRuns& runs) {
  if (!remember_lines_) return line_solver_.Solve(runs, buffer_);
  if (std::optional<bool> known = cache_.Find(line, buffer_)) return *known;
  before_ = buffer_;
  const bool solvable = line_solver_.Solve(runs, buffer_);
  cache_.Store(line, before_, buffer_, solvable);
  return solvable;
}

bool TLinePropagation::Propagate() {
  while (!queue_.empty()) {
    const int line = queue_.back();
    queue_.pop_back();
    queued_[U(line)] = 0;
    const bool row = line < height_;
    const int length = row ? width_ : height_;
    buffer_.resize(U(length));
    for (int i = 0; i < length; ++i) buffer_[U(i)] = cells_[CellOf(line, i)];
    const TRuns& runs = row ? puzzle_.rows[U(line)] : puzzle_.columns[U(line - height_)];
    if (!SolveLine(line, runs)) {
      for (int left : queue_) queued_[U(left)] = 0;
      queue_.clear();
      return false;
    }
    for (int i = 0; i < length; ++i) {
      const std::size_t cell = CellOf(line, i);
      if (buffer_[U(i)] != cells_[cell]) Set(cell, buffer_[U(i)]);
    }
  }
  return true;
}
