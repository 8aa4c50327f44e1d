#include "solver/search/independent_parts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// Disjoint sets of cells, joined by a parent pointer each.
class TCellSets {
 public:
  explicit TCellSets(std::size_t cells) : parent_(cells) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }
  std::size_t Find(std::size_t cell) {
    while (parent_[cell] != cell) cell = parent_[cell] = parent_[parent_[cell]];
    return cell;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<std::size_t> parent_;
};

}  // namespace

std::optional<std::vector<std::vector<std::size_t>>> IndependentParts(
    const TPuzzle& puzzle, const std::vector<TCellSet>& cells, const TStopSignal* stop) {
  const int width = puzzle.width;
  const int height = puzzle.height;
  TCellSets sets(cells.size());
  std::vector<TCellSet> line_cells;
  std::vector<std::size_t> line_index;
  TLineSolver solver;
  std::vector<TRunSpan> spans;
  for (int line = 0; line < width + height; ++line) {
    const bool row = line < height;
    const int length = row ? width : height;
    line_cells.resize(U(length));
    line_index.resize(U(length));
    bool open = false;
    for (int i = 0; i < length; ++i) {
      line_index[U(i)] = row ? U(line * width + i) : U(i * width + (line - height));
      line_cells[U(i)] = cells[line_index[U(i)]];
      open = open || line_cells[U(i)] == kUnknown;
    }
    // A settled line joins no cells.
    if (!open) continue;
    if (stop != nullptr && stop->Requested()) return std::nullopt;
    const TRuns& runs = row ? puzzle.rows[U(line)] : puzzle.columns[U(line - height)];
    solver.RunSpans(runs, line_cells, spans);
    // A group's open cells join one part; the next number joins the group when its runs can
    // come within a cell of the group's (their order ties them), else it starts a new one.
    constexpr std::size_t kNoCell = SIZE_MAX;
    std::size_t group_cell = kNoCell;  // an open cell of the current group
    int group_end = -2;                // the cell after the group's last possible run cell
    for (std::size_t j = 0; j < spans.size(); ++j) {
      const int begin = spans[j].first_start;
      const int end = spans[j].last_start + runs[j];
      if (begin > group_end) group_cell = kNoCell;
      group_end = std::max(group_end, end);
      for (int i = begin; i < end; ++i) {
        if (line_cells[U(i)] != kUnknown) continue;
        if (group_cell != kNoCell) sets.Join(group_cell, line_index[U(i)]);
        group_cell = line_index[U(i)];
      }
    }
  }
  std::vector<std::vector<std::size_t>> parts;
  std::vector<std::size_t> part_of(cells.size(), 0);  // part index + 1 of a part's first cell
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (cells[cell] != kUnknown) continue;
    const std::size_t root = sets.Find(cell);
    if (part_of[root] == 0) {
      parts.emplace_back();
      part_of[root] = parts.size();
    }
    parts[part_of[root] - 1].push_back(cell);
  }
  return parts;
}
