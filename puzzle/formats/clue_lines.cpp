#include "puzzle/formats/clue_lines.h"

#include <string>
#include <vector>

std::variant<TClueTexts, TInputError> ParseClueLines(std::string_view content) {
  std::vector<std::string_view> lines = SplitLines(content);
  if (lines.size() < kClueBoxes) {
    const std::string found = std::to_string(lines.size());
    return TInputError{0,
                       {"expected 20 clue lines (rows 1-10, then columns 1-10), found " + found,
                        "应有20行提示（第1-10行，然后第1-10列），只有" + found + "行"}};
  }
  for (std::size_t i = kClueBoxes; i < lines.size(); ++i) {
    if (!IsBlank(lines[i])) {
      return TInputError{static_cast<int>(i + 1),
                         {"text after the twentieth clue line", "第20行提示之后还有内容"}};
    }
  }
  TClueTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(lines[i]);
  return texts;
}
