#include "fuzz/plain_reading.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace {

constexpr int64_t kLargestNumber = std::numeric_limits<int32_t>::max();

bool IsDigitByte(char byte) {
  return byte >= '0' && byte <= '9';
}

int64_t Fill(const std::vector<int64_t>& runs) {
  return std::accumulate(runs.begin(), runs.end(), int64_t{0}) + static_cast<int64_t>(runs.size()) -
         1;
}

// A column's progress through its clue as one number: the cells and gaps of the clue passed,
// where a gap stands after each run. For runs a, b, ...: 0 before run a, 1..a inside it, a + 1
// after it, and so on. A clue that fits has runs + count <= 11, so a position fits in 4 bits.
class TColumnWalk {
 public:
  static constexpr int kDead = -1;

  explicit TColumnWalk(const std::vector<int64_t>& runs) {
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
  // Cells the column still needs below, at the least.
  int64_t Needed(int position) const { return needed_[static_cast<std::size_t>(position)]; }

 private:
  std::vector<int> after_run_;
  std::vector<int> after_gap_;
  std::vector<int64_t> needed_;
};

using TPositions = std::array<int, kPlainSize>;

// Counts row by row, remembering how many ways there are below each set of column positions.
class TPlainCounter {
 public:
  TPlainCounter(const TPlainPuzzle& puzzle, int64_t state_budget) : budget_(state_budget) {
    static const std::vector<std::vector<int64_t>> kRunsOfMask = [] {
      std::vector<std::vector<int64_t>> runs;
      for (int mask = 0; mask < (1 << kPlainSize); ++mask) {
        std::array<bool, kPlainSize> cells{};
        for (int c = 0; c < kPlainSize; ++c) cells[static_cast<std::size_t>(c)] = (mask >> c) & 1;
        runs.push_back(RunsOf(cells));
      }
      return runs;
    }();
    for (std::size_t r = 0; r < kPlainSize; ++r) {
      for (int mask = 0; mask < (1 << kPlainSize); ++mask) {
        if (kRunsOfMask[static_cast<std::size_t>(mask)] == puzzle[r].runs) rows_[r].push_back(mask);
      }
    }
    for (std::size_t c = 0; c < kPlainSize; ++c) columns_.emplace_back(puzzle[kPlainSize + c].runs);
  }

  std::optional<int64_t> Count() {
    int64_t total = Ways(0, TPositions{});
    if (over_budget_) return std::nullopt;
    return total;
  }

 private:
  static uint64_t Key(const TPositions& positions) {
    uint64_t key = 0;
    for (int position : positions) key = key << 4 | static_cast<uint64_t>(position);
    return key;
  }

  int64_t Ways(int row, const TPositions& positions) {
    if (row == kPlainSize) return 1;  // every column needed no more cells
    auto& memo = memo_[static_cast<std::size_t>(row)];
    const uint64_t key = Key(positions);
    if (auto found = memo.find(key); found != memo.end()) return found->second;
    if (++states_ > budget_) over_budget_ = true;
    if (over_budget_) return 0;

    int64_t ways = 0;
    const int64_t rows_left = kPlainSize - row - 1;
    for (int mask : rows_[static_cast<std::size_t>(row)]) {
      TPositions next{};
      bool alive = true;
      for (std::size_t c = 0; c < kPlainSize && alive; ++c) {
        next[c] = columns_[c].Next(positions[c], (mask >> c) & 1);
        alive = next[c] != TColumnWalk::kDead && columns_[c].Needed(next[c]) <= rows_left;
      }
      if (alive) ways += Ways(row + 1, next);
    }
    memo.emplace(key, ways);
    return ways;
  }

  const int64_t budget_;
  int64_t states_ = 0;
  bool over_budget_ = false;
  std::array<std::vector<int>, kPlainSize> rows_;  // row r's run cells as bits, cell 1 lowest
  std::vector<TColumnWalk> columns_;
  std::array<std::unordered_map<uint64_t, int64_t>, kPlainSize> memo_;
};

}  // namespace

TPlainClue PlainClue(std::string_view text) {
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

TPlainPuzzle PlainPuzzle(const std::array<std::string, kPlainClues>& texts) {
  TPlainPuzzle puzzle;
  for (std::size_t i = 0; i < texts.size(); ++i) puzzle[i] = PlainClue(texts[i]);
  return puzzle;
}

std::optional<std::string> PlainRefusal(const TPlainPuzzle& puzzle) {
  for (int box = 1; box <= kPlainClues; ++box) {
    const TPlainClue& clue = puzzle[static_cast<std::size_t>(box - 1)];
    std::string where = box <= kPlainSize ? "第" + std::to_string(box) + "行"
                                          : "第" + std::to_string(box - kPlainSize) + "列";
    if (clue.number_count > kPlainMostNumbers) return where + "的提示多于5个数";
    if (Fill(clue.runs) > kPlainSize) return where + "的提示超出10格";
  }
  return std::nullopt;
}

std::vector<int64_t> RunsOf(const std::array<bool, kPlainSize>& cells) {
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
  for (std::size_t r = 0; r < kPlainSize; ++r) {
    if (RunsOf(grid[r]) != puzzle[r].runs) return false;
  }
  for (std::size_t c = 0; c < kPlainSize; ++c) {
    std::array<bool, kPlainSize> column{};
    for (std::size_t r = 0; r < kPlainSize; ++r) column[r] = grid[r][c];
    if (RunsOf(column) != puzzle[kPlainSize + c].runs) return false;
  }
  return true;
}

std::optional<int64_t> PlainCount(const TPlainPuzzle& puzzle, int64_t state_budget) {
  return TPlainCounter(puzzle, state_budget).Count();
}
