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
  // Every decimal digit (Unicode's Nd: the full-width ones, Arabic-Indic...) is the digit it
  // shows: written as an ASCII digit first, the text is then read byte by byte. A character with
  // a digit value that is no decimal digit is kept aside, for the refusal.
  static const std::vector<char32_t> kZeros = {
      0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,
      0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,
      0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
      0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
      0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
      0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
      0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};
  static const std::vector<char32_t> kOthers = {
      0xB2,    0xB3,    0xB9,    0x1369,  0x136A,  0x136B,  0x136C,  0x136D,  0x136E,  0x136F,
      0x1370,  0x1371,  0x19DA,  0x2070,  0x2074,  0x2075,  0x2076,  0x2077,  0x2078,  0x2079,
      0x2080,  0x2081,  0x2082,  0x2083,  0x2084,  0x2085,  0x2086,  0x2087,  0x2088,  0x2089,
      0x2460,  0x2461,  0x2462,  0x2463,  0x2464,  0x2465,  0x2466,  0x2467,  0x2468,  0x2474,
      0x2475,  0x2476,  0x2477,  0x2478,  0x2479,  0x247A,  0x247B,  0x247C,  0x2488,  0x2489,
      0x248A,  0x248B,  0x248C,  0x248D,  0x248E,  0x248F,  0x2490,  0x24EA,  0x24F5,  0x24F6,
      0x24F7,  0x24F8,  0x24F9,  0x24FA,  0x24FB,  0x24FC,  0x24FD,  0x24FF,  0x2776,  0x2777,
      0x2778,  0x2779,  0x277A,  0x277B,  0x277C,  0x277D,  0x277E,  0x2780,  0x2781,  0x2782,
      0x2783,  0x2784,  0x2785,  0x2786,  0x2787,  0x2788,  0x278A,  0x278B,  0x278C,  0x278D,
      0x278E,  0x278F,  0x2790,  0x2791,  0x2792,  0x10A40, 0x10A41, 0x10A42, 0x10A43, 0x10E60,
      0x10E61, 0x10E62, 0x10E63, 0x10E64, 0x10E65, 0x10E66, 0x10E67, 0x10E68, 0x11052, 0x11053,
      0x11054, 0x11055, 0x11056, 0x11057, 0x11058, 0x11059, 0x1105A, 0x1F100, 0x1F101, 0x1F102,
      0x1F103, 0x1F104, 0x1F105, 0x1F106, 0x1F107, 0x1F108, 0x1F109, 0x1F10A};
  std::string text;
  TPlainClue clue;
  for (std::size_t at = 0; at < typed.size(); ++at) {
    const auto lead = static_cast<unsigned char>(typed[at]);
    const std::size_t size = lead >= 0xF8   ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
    if (size == 1 || at + size > typed.size()) {
      text += typed[at];
      continue;
    }
    char32_t code = lead & (0x7F >> size);
    bool whole = true;
    for (std::size_t k = 1; k < size; ++k) {
      const auto next = static_cast<unsigned char>(typed[at + k]);
      whole = whole && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least = size == 2 ? 0x80 : size == 3 ? 0x800 : 0x10000;
    whole = whole && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!whole) {
      text += typed[at];
      continue;
    }
    char digit = 0;
    for (char32_t zero : kZeros) {
      if (code >= zero && code < zero + 10) digit = static_cast<char>('0' + (code - zero));
    }
    if (digit != 0) {
      text += digit;
    } else {
      if (!clue.other_digit && std::find(kOthers.begin(), kOthers.end(), code) != kOthers.end())
        clue.other_digit = std::string(typed.substr(at, size));
      text += ' ';
    }
    at += size - 1;
  }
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
            ? "row " + std::to_string(i + 1)
            : "column " + std::to_string(i - static_cast<std::size_t>(puzzle.height) + 1);
    if (clue.other_digit) {
      return TPlainRefusal{i, where + "'s clue holds \"" + *clue.other_digit +
                                  "\", which is not a decimal digit; write the number with 0 to 9"};
    }
    if (box_sized && clue.number_count > kPlainMostNumbers) {
      return TPlainRefusal{i, where + "'s clue has more than 5 numbers"};
    }
    if (Fill(clue.runs) > length) {
      return TPlainRefusal{i,
                           where + "'s clue needs more than " + std::to_string(length) + " cells"};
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
