#include "puzzle/formats/puzzle_text.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "puzzle/clue_text.h"
#include "puzzle/printable.h"

std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    content.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  constexpr std::string_view kSpace = " \t";
  for (std::size_t at = text.find_first_not_of(kSpace); at != std::string_view::npos;
       at = text.find_first_not_of(kSpace, at)) {
    const std::size_t end = std::min(text.find_first_of(kSpace, at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int SideOf(std::string_view digits) {
  long long value = 0;
  for (char digit : digits)
    value = std::min<long long>(value * 10 + (digit - '0'), kLargestSide + 1);
  return static_cast<int>(value);
}

TInputError SideFault(int line, std::string_view side, std::string_view number) {
  const std::string shown = Printable(Excerpt(number));
  const std::string largest = std::to_string(kLargestSide);
  return TInputError{
      line,
      {"the " + std::string(side) + " " + shown + " is not from 1 to " + largest,
       std::string(side == "width" ? "宽度" : "高度") + shown + "不在1到" + largest + "之间"}};
}

std::string CountOf(std::size_t number, std::string_view noun) {
  std::string text = std::to_string(number) + " " + std::string(noun);
  if (number != 1) text += 's';
  return text;
}

std::variant<TPuzzle, TInputError> ReadPuzzleText(const TPuzzleText& text) {
  assert(text.clues.size() == static_cast<std::size_t>(text.width + text.height));
  assert(text.lines.size() == text.clues.size());
  TPuzzle puzzle{text.width, text.height, {}, {}};
  const bool ten_by_ten = text.width == 10 && text.height == 10;
  for (std::size_t i = 0; i < text.clues.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool row = index < text.height;
    TRuns runs = RunsOfText(text.clues[i]);
    if (auto fault = ClueFault(
            row, row ? index + 1 : index - text.height + 1, text.clues[i],
            CountNumbers(text.clues[i]), CellsNeeded(runs), row ? text.width : text.height,
            ten_by_ten ? std::optional<int32_t>(kMostNumbersAtTen) : std::nullopt))
      return TInputError{text.lines[i], *fault};
    (row ? puzzle.rows : puzzle.columns).push_back(std::move(runs));
  }
  return puzzle;
}
