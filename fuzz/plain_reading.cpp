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

// How far a column has got through its clue: runs finished, and cells of the run it is in.
struct TProgress {
  int64_t finished = 0;
  int64_t in_run = 0;
};

// The columns' progress after some rows, memoized by a 4-bit position per column. A clue that
// fits has runs + count <= 11, so the position (cells and gaps of the clue passed) fits in 4 bits.
class TPlainCounter {
 public:
  TPlainCounter(const TPlainPuzzle& puzzle, int64_t state_budget)
      : puzzle_(puzzle), budget_(state_budget) {
    for (int r = 0; r < kPlainSize; ++r) {
      for (int mask = 0; mask < (1 << kPlainSize); ++mask) {
        std::array<bool, kPlainSize> cells{};
        for (int c = 0; c < kPlainSize; ++c) cells[static_cast<std::size_t>(c)] = (mask >> c) & 1;
        if (RunsOf(cells) == Row(r).runs) rows_[static_cast<std::size_t>(r)].push_back(cells);
      }
    }
  }

  std::optional<int64_t> Count() {
    std::array<TProgress, kPlainSize> start{};
    int64_t total = Ways(0, start);
    if (over_budget_) return std::nullopt;
    return total;
  }

 private:
  const TPlainClue& Row(int r) const { return puzzle_[static_cast<std::size_t>(r)]; }
  const std::vector<int64_t>& ColumnRuns(int c) const {
    return puzzle_[static_cast<std::size_t>(kPlainSize + c)].runs;
  }

  // Cells the column still needs below, at the least.
  int64_t Needed(int c, const TProgress& progress) const {
    const std::vector<int64_t>& runs = ColumnRuns(c);
    const auto count = static_cast<int64_t>(runs.size());
    int64_t needed = 0;
    for (int64_t k = progress.finished; k < count; ++k) {
      needed += runs[static_cast<std::size_t>(k)] + (k > progress.finished ? 1 : 0);
    }
    return needed - progress.in_run;
  }

  // The progress after one more cell, or nothing when the column can no longer be completed.
  std::optional<TProgress> Step(int c, TProgress progress, bool run_cell) const {
    const std::vector<int64_t>& runs = ColumnRuns(c);
    const auto count = static_cast<int64_t>(runs.size());
    if (run_cell) {
      if (progress.finished >= count) return std::nullopt;
      if (++progress.in_run > runs[static_cast<std::size_t>(progress.finished)]) {
        return std::nullopt;
      }
    } else if (progress.in_run > 0) {
      if (progress.in_run != runs[static_cast<std::size_t>(progress.finished)]) {
        return std::nullopt;
      }
      ++progress.finished;
      progress.in_run = 0;
    }
    return progress;
  }

  uint64_t Key(const std::array<TProgress, kPlainSize>& columns) const {
    uint64_t key = 0;
    for (int c = 0; c < kPlainSize; ++c) {
      const TProgress& progress = columns[static_cast<std::size_t>(c)];
      int64_t position = progress.in_run;
      for (int64_t k = 0; k < progress.finished; ++k) {
        position += ColumnRuns(c)[static_cast<std::size_t>(k)] + 1;
      }
      key = key << 4 | static_cast<uint64_t>(position);
    }
    return key;
  }

  int64_t Ways(int row, const std::array<TProgress, kPlainSize>& columns) {
    if (row == kPlainSize) return 1;  // every column needed no more cells
    auto& memo = memo_[static_cast<std::size_t>(row)];
    uint64_t key = Key(columns);
    if (auto found = memo.find(key); found != memo.end()) return found->second;
    if (++states_ > budget_) over_budget_ = true;
    if (over_budget_) return 0;

    int64_t ways = 0;
    const int64_t rows_left = kPlainSize - row - 1;
    for (const std::array<bool, kPlainSize>& cells : rows_[static_cast<std::size_t>(row)]) {
      std::array<TProgress, kPlainSize> next{};
      bool alive = true;
      for (int c = 0; c < kPlainSize && alive; ++c) {
        std::optional<TProgress> step =
            Step(c, columns[static_cast<std::size_t>(c)], cells[static_cast<std::size_t>(c)]);
        alive = step && Needed(c, *step) <= rows_left;
        if (alive) next[static_cast<std::size_t>(c)] = *step;
      }
      if (alive) ways += Ways(row + 1, next);
    }
    memo.emplace(key, ways);
    return ways;
  }

  const TPlainPuzzle& puzzle_;
  const int64_t budget_;
  int64_t states_ = 0;
  bool over_budget_ = false;
  std::array<std::vector<std::array<bool, kPlainSize>>, kPlainSize> rows_;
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
