#include "puzzle/formats/nin_format.h"

#include <optional>
#include <string>
#include <vector>

#include "puzzle/printable.h"

namespace {

// The size line: the first line that is not blank, and its two words.
struct TSizeLine {
  std::size_t index = 0;  // into the content's lines
  std::vector<std::string_view> words;
};

std::optional<TSizeLine> FindSizeLine(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsBlank(lines[i])) continue;
    return TSizeLine{i, Words(lines[i])};
  }
  return std::nullopt;
}

bool IsSizeLine(const TSizeLine& size) {
  return size.words.size() == 2 && IsNumber(size.words[0]) && IsNumber(size.words[1]);
}

// Numbers separated by spaces (commas pass too); nothing at all is the empty clue.
bool IsClue(std::string_view text) {
  return text.find_first_not_of("0123456789, \t") == std::string_view::npos;
}

}  // namespace

bool LooksLikeNinFormat(std::string_view content) {
  const std::vector<std::string_view> lines = SplitLines(content);
  const std::optional<TSizeLine> size = FindSizeLine(lines);
  if (!size || !IsSizeLine(*size)) return false;
  const std::size_t end = size->index + 1 + static_cast<std::size_t>(SideOf(size->words[0])) +
                          static_cast<std::size_t>(SideOf(size->words[1]));
  for (std::size_t i = end; i < lines.size(); ++i) {
    if (!IsBlank(lines[i])) return false;
  }
  return true;
}

std::variant<TPuzzleText, TInputError> ParseNinFormat(std::string_view content) {
  const std::vector<std::string_view> lines = SplitLines(content);
  const std::optional<TSizeLine> size = FindSizeLine(lines);
  if (!size || !IsSizeLine(*size))
    return TInputError{0, {"no line with the width and height", "没有给出宽度和高度的行"}};
  const int size_line = static_cast<int>(size->index + 1);
  const int width = SideOf(size->words[0]);
  const int height = SideOf(size->words[1]);
  if (width < 1 || width > kLargestSide) return SideFault(size_line, "width", size->words[0]);
  if (height < 1 || height > kLargestSide) return SideFault(size_line, "height", size->words[1]);

  TPuzzleText text{width, height, {}, {}};
  const std::size_t clues = static_cast<std::size_t>(width + height);
  if (lines.size() - size->index - 1 < clues) {
    const std::string found = std::to_string(lines.size() - size->index - 1);
    return TInputError{
        0,
        {"expected " + std::to_string(clues) + " clue lines after the size (" +
             CountOf(static_cast<std::size_t>(height), "row") + ", then " +
             CountOf(static_cast<std::size_t>(width), "column") + "), found " + found,
         "尺寸之后应有" + std::to_string(clues) + "行提示（" + std::to_string(height) + "行，然后" +
             std::to_string(width) + "列），只有" + found + "行"}};
  }
  for (std::size_t k = 0; k < clues; ++k) {
    const std::size_t at = size->index + 1 + k;
    const std::string_view clue = Trimmed(lines[at]);
    if (!IsClue(clue)) {
      return TInputError{static_cast<int>(at + 1),
                         {Quoted(clue) + " is not a clue of numbers separated by spaces",
                          Quoted(clue) + "不是以空格分隔的数字提示"}};
    }
    text.clues.emplace_back(clue);
    text.lines.push_back(static_cast<int>(at + 1));
  }
  return text;
}
