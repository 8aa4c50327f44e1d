#include "fuzz/plain_reading.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace {

constexpr int64_t kLargestNumber = std::numeric_limits<int32_t>::max();

bool IsDigitByte(char byte) {
  return byte >= '0' && byte <= '9';
}

int64_t Fill(const std::vector<int64_t>& runs) {
  if (runs.empty()) return 0;
  return std::accumulate(runs.begin(), runs.end(), int64_t{0}) + static_cast<int64_t>(runs.size()) -
         1;
}

bool IsRow(const TPlainPuzzle& puzzle, std::size_t clue) {
  return clue < static_cast<std::size_t>(puzzle.height);
}

// The cells of the clue's line: a row has width cells, a column height.
int64_t LineLength(const TPlainPuzzle& puzzle, std::size_t clue) {
  return IsRow(puzzle, clue) ? puzzle.width : puzzle.height;
}

// A line's progress through its clue as one number: the cells and gaps of the clue passed,
// where a gap stands after each run. For runs a, b, ...: 0 before run a, 1..a inside it, a + 1
// after it, and so on. Only for a clue that fits its line, so the table stays that long.
class TLineWalk {
 public:
  static constexpr int kDead = -1;

  explicit TLineWalk(const std::vector<int64_t>& runs) {
    for (std::size_t k = 0; k <= runs.size(); ++k) {
      const int64_t length = k < runs.size() ? runs[k] : 0;
      for (int64_t in_run = 0; in_run <= length; ++in_run) {
        const int position = static_cast<int>(after_run_.size());
        after_run_.push_back(k < runs.size() && in_run < length ? position + 1 : kDead);
        // A gap before a run has begun changes nothing; one right after a whole run moves on.
        after_gap_.push_back(in_run == 0 ? position : in_run == length ? position + 1 : kDead);
        int64_t needed = length - in_run;
        for (std::size_t later = k + 1; later < runs.size(); ++later) needed += 1 + runs[later];
        needed_.push_back(needed);
      }
    }
  }

  int Next(int position, bool run_cell) const {
    const std::vector<int>& next = run_cell ? after_run_ : after_gap_;
    return next[static_cast<std::size_t>(position)];
  }
  // Cells the line still needs after this position, at the least.
  int64_t Needed(int position) const { return needed_[static_cast<std::size_t>(position)]; }

 private:
  std::vector<int> after_run_;
  std::vector<int> after_gap_;
  std::vector<int64_t> needed_;
};

using TPositions = std::vector<int>;  // each column's progress, column 1 first

// Counts row by row, remembering how many ways there are below each set of column positions.
// Within a row the cells are placed one at a time, left to right, each as a run cell or a gap,
// as long as the row and its column can still be finished.
class TPlainCounter {
 public:
  TPlainCounter(const TPlainPuzzle& puzzle, int64_t budget)
      : width_(puzzle.width), height_(puzzle.height), budget_(budget) {
    for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
      (IsRow(puzzle, i) ? rows_ : columns_).emplace_back(puzzle.clues[i].runs);
    }
    memo_.resize(static_cast<std::size_t>(height_));
  }

  std::optional<TPlainCount> Count() {
    // A grid takes a step a cell, and the walk goes no deeper than one grid.
    if (static_cast<int64_t>(width_) * height_ > budget_) return std::nullopt;
    TPlainCount total = Ways(0, TPositions(static_cast<std::size_t>(width_), 0));
    if (over_budget_) return std::nullopt;
    return total;
  }

 private:
  bool Spend() {
    if (++steps_ > budget_) over_budget_ = true;
    return !over_budget_;
  }

  TPlainCount Ways(int row, const TPositions& columns) {
    if (row == height_) return 1;  // every column needed no more cells
    auto& memo = memo_[static_cast<std::size_t>(row)];
    if (auto found = memo.find(columns); found != memo.end()) return found->second;
    if (!Spend()) return 0;

    const TLineWalk& walk = rows_[static_cast<std::size_t>(row)];
    const int64_t rows_below = height_ - row - 1;
    const auto width = static_cast<std::size_t>(width_);
    TPlainCount ways = 0;
    TPositions next = columns;                 // the columns after this row's cells so far
    std::vector<int> row_position(width + 1);  // the row's progress before each cell
    std::vector<int> tried(width + 1, 0);      // 0: nothing yet, 1: a run cell, 2: both
    // Depth-first over the row's cells, kept on these vectors rather than the call stack.
    std::size_t c = 0;
    while (!over_budget_) {
      if (c == width) {
        if (walk.Needed(row_position[c]) == 0) ways += Ways(row + 1, next);
        if (c == 0) break;
        --c;
        continue;
      }
      if (tried[c] == 2) {
        tried[c] = 0;
        if (c == 0) break;
        --c;
        continue;
      }
      const bool run_cell = tried[c] == 0;
      ++tried[c];
      if (!Spend()) break;
      const int in_row = walk.Next(row_position[c], run_cell);
      if (in_row == TLineWalk::kDead || walk.Needed(in_row) > static_cast<int64_t>(width - c - 1)) {
        continue;
      }
      const TLineWalk& column = columns_[c];
      const int in_column = column.Next(columns[c], run_cell);
      if (in_column == TLineWalk::kDead || column.Needed(in_column) > rows_below) continue;
      next[c] = in_column;
      row_position[c + 1] = in_row;
      ++c;
    }
    memo.emplace(columns, ways);
    return ways;
  }

  const int width_;
  const int height_;
  const int64_t budget_;
  int64_t steps_ = 0;
  bool over_budget_ = false;
  std::vector<TLineWalk> rows_;
  std::vector<TLineWalk> columns_;
  std::vector<std::map<TPositions, TPlainCount>> memo_;  // one a row
};

}  // namespace

TPlainClue PlainClue(std::string_view typed) {
  // Full-width digits (U+FF10..U+FF19, UTF-8 EF BC 90..99) are the digits they show: written
  // as ASCII digits first, the text is then read byte by byte.
  std::string text;
  for (std::size_t at = 0; at < typed.size(); ++at) {
    if (typed.substr(at, 2) == "\xEF\xBC" && at + 2 < typed.size() &&
        static_cast<unsigned char>(typed[at + 2]) >= 0x90 &&
        static_cast<unsigned char>(typed[at + 2]) <= 0x99) {
      text += static_cast<char>('0' + (static_cast<unsigned char>(typed[at + 2]) - 0x90));
      at += 2;
    } else {
      text += typed[at];
    }
  }
  TPlainClue clue;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigitByte(text[i])) {
      ++i;
      continue;
    }
    int64_t value = 0;
    for (; i < text.size() && IsDigitByte(text[i]); ++i) {
      value = std::min(value * 10 + (text[i] - '0'), kLargestNumber);
    }
    ++clue.number_count;
    if (value != 0) clue.runs.push_back(value);
  }
  return clue;
}

TPlainPuzzle PlainPuzzle(int width, int height, const std::vector<std::string>& texts) {
  TPlainPuzzle puzzle{width, height, {}};
  for (const std::string& text : texts) puzzle.clues.push_back(PlainClue(text));
  return puzzle;
}

std::optional<TPlainRefusal> PlainRefusal(const TPlainPuzzle& puzzle) {
  const bool box_sized = puzzle.width == kPlainBoxSide && puzzle.height == kPlainBoxSide;
  for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
    const TPlainClue& clue = puzzle.clues[i];
    const int64_t length = LineLength(puzzle, i);
    const std::string where =
        IsRow(puzzle, i)
            ? "第" + std::to_string(i + 1) + "行"
            : "第" + std::to_string(i - static_cast<std::size_t>(puzzle.height) + 1) + "列";
    if (box_sized && clue.number_count > kPlainMostNumbers) {
      return TPlainRefusal{i, where + "的提示多于5个数"};
    }
    if (Fill(clue.runs) > length) {
      return TPlainRefusal{i, where + "的提示超出" + std::to_string(length) + "格"};
    }
  }
  return std::nullopt;
}

std::vector<int64_t> RunsOf(const TPlainLine& cells) {
  std::vector<int64_t> runs;
  int64_t length = 0;
  for (bool run_cell : cells) {
    if (run_cell) {
      ++length;
    } else if (length > 0) {
      runs.push_back(length);
      length = 0;
    }
  }
  if (length > 0) runs.push_back(length);
  return runs;
}

bool GridSatisfies(const TPlainGrid& grid, const TPlainPuzzle& puzzle) {
  const auto width = static_cast<std::size_t>(puzzle.width);
  const auto height = static_cast<std::size_t>(puzzle.height);
  if (grid.size() != height || puzzle.clues.size() != width + height) return false;
  for (std::size_t r = 0; r < height; ++r) {
    if (grid[r].size() != width || RunsOf(grid[r]) != puzzle.clues[r].runs) return false;
  }
  for (std::size_t c = 0; c < width; ++c) {
    TPlainLine column(height);
    for (std::size_t r = 0; r < height; ++r) column[r] = grid[r][c];
    if (RunsOf(column) != puzzle.clues[height + c].runs) return false;
  }
  return true;
}

std::optional<TPlainCount> PlainCount(const TPlainPuzzle& puzzle, int64_t budget) {
  for (std::size_t i = 0; i < puzzle.clues.size(); ++i) {
    if (Fill(puzzle.clues[i].runs) > LineLength(puzzle, i)) return TPlainCount{0};
  }
  return TPlainCounter(puzzle, budget).Count();
}
