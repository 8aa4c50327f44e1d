#include "fuzz/listing_check.h"

#include <string_view>

namespace {

constexpr std::string_view kRunGlyph = "空";
constexpr std::string_view kGapGlyph = "雷";

// The grid line's cells, or nothing when it is not exactly ten of the two glyphs.
std::optional<std::array<bool, kPlainSize>> GridCells(std::string_view line) {
  std::array<bool, kPlainSize> cells{};
  for (bool& run_cell : cells) {
    if (line.starts_with(kRunGlyph)) {
      run_cell = true;
      line.remove_prefix(kRunGlyph.size());
    } else if (line.starts_with(kGapGlyph)) {
      run_cell = false;
      line.remove_prefix(kGapGlyph.size());
    } else {
      return std::nullopt;
    }
  }
  if (!line.empty()) return std::nullopt;
  return cells;
}

// Grids in listing order: row by row, and within a row a run cell before a gap, cell 1 first.
bool ListedBefore(const TPlainGrid& earlier, const TPlainGrid& later) {
  for (std::size_t r = 0; r < kPlainSize; ++r) {
    for (std::size_t c = 0; c < kPlainSize; ++c) {
      if (earlier[r][c] != later[r][c]) return earlier[r][c];
    }
  }
  return false;  // the same grid twice
}

}  // namespace

std::optional<std::string> ListingFault(const std::vector<std::string>& lines,
                                        const TPlainPuzzle& puzzle, int64_t shown, int64_t total) {
  constexpr int64_t kBlockLines = 1 + kPlainSize;
  if (shown < 0 || shown > total) {
    return std::to_string(shown) + " shown of " + std::to_string(total) + " solutions";
  }
  const bool unlisted = shown < total;
  const bool closing = total > 1;
  const auto expected_lines =
      static_cast<std::size_t>(shown * kBlockLines + (unlisted ? 1 : 0) + (closing ? 1 : 0));
  if (lines.size() != expected_lines) {
    return std::to_string(lines.size()) + " lines instead of " + std::to_string(expected_lines) +
           " for " + std::to_string(shown) + " of " + std::to_string(total) + " solutions";
  }
  TPlainGrid previous{};
  for (int64_t k = 1; k <= shown; ++k) {
    const auto first = static_cast<std::size_t>((k - 1) * kBlockLines);
    const std::string where = "solution " + std::to_string(k) + ": ";
    if (lines[first] != "找到方案" + std::to_string(k)) {
      return where + "header \"" + lines[first] + "\"";
    }
    TPlainGrid grid{};
    for (std::size_t r = 0; r < kPlainSize; ++r) {
      std::optional<std::array<bool, kPlainSize>> cells = GridCells(lines[first + 1 + r]);
      if (!cells) return where + "grid line \"" + lines[first + 1 + r] + "\"";
      grid[r] = *cells;
    }
    if (!GridSatisfies(grid, puzzle)) return where + "the grid breaks a clue";
    if (k > 1 && !ListedBefore(previous, grid)) return where + "out of order or listed twice";
    previous = grid;
  }
  const std::string unlisted_line = "另有" + std::to_string(total - shown) + "种方案未列出";
  if (unlisted && lines[static_cast<std::size_t>(shown * kBlockLines)] != unlisted_line) {
    return "unlisted line \"" + lines[static_cast<std::size_t>(shown * kBlockLines)] + "\"";
  }
  if (closing && lines.back() != "注意，本次共有" + std::to_string(total) + "种方案") {
    return "closing line \"" + lines.back() + "\"";
  }
  return std::nullopt;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}
