#include "cli/clue_lines.h"

#include <vector>

namespace {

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

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::variant<TClueTexts, TInputError> ParseClueLines(std::string_view content) {
  std::vector<std::string_view> lines = SplitLines(content);
  if (lines.size() < kClueBoxes) {
    return TInputError{0, "expected 20 clue lines (rows 1-10, then columns 1-10), found " +
                              std::to_string(lines.size())};
  }
  for (std::size_t i = kClueBoxes; i < lines.size(); ++i) {
    if (!IsBlank(lines[i])) {
      return TInputError{static_cast<int>(i + 1), "text after the twentieth clue line"};
    }
  }
  TClueTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(lines[i]);
  return texts;
}
