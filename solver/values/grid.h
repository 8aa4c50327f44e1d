// One solution: every cell of the grid known, read row by row.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

class TGrid {
 public:
  TGrid(int width, int height)
      : width_(width), height_(height), runs_(static_cast<std::size_t>(width * height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Whether the cell (rows and columns from 1) belongs to a run.
  bool IsRun(int row, int column) const { return runs_[Index(row, column)] != 0; }
  void SetRun(int row, int column, bool run) { runs_[Index(row, column)] = run ? 1 : 0; }

  /// The cells of a row (from 1), cell 1 first: 1 for a run cell, 0 for any other.
  const uint8_t* Row(int row) const { return &runs_[Index(row, 1)]; }

  /// Every cell, row after row, as Row gives them.
  const uint8_t* Cells() const { return runs_.data(); }

  /// Sets a whole row (from 1) from `cells`, Width() of them as Row gives them.
  void SetRow(int row, const uint8_t* cells) {
    std::copy(cells, cells + width_, runs_.begin() + static_cast<std::ptrdiff_t>(Index(row, 1)));
  }

  /// Sets every cell from `cells`, Width() * Height() of them as Cells gives them.
  void SetCells(const uint8_t* cells) { std::copy(cells, cells + runs_.size(), runs_.begin()); }

  bool operator==(const TGrid&) const = default;

 private:
  std::size_t Index(int row, int column) const {
    assert(1 <= row && row <= height_ && 1 <= column && column <= width_);
    return static_cast<std::size_t>((row - 1) * width_ + (column - 1));
  }

  int width_;
  int height_;
  std::vector<uint8_t> runs_;  // 1 for a run cell, row by row
};
