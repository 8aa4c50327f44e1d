#include "puzzle/formats/goal_line.h"

#include <string>

#include "puzzle/printable.h"

std::variant<std::vector<bool>, TInputError> ParseGoal(std::string_view value, int line, int width,
                                                       int height) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = Trimmed(value.substr(1, value.size() - 2));
  const std::size_t other = value.find_first_not_of("01");
  if (other != std::string_view::npos) {
    const std::string shown = Quoted(value.substr(other, 1));
    return TInputError{
        line,
        {"the goal holds " + shown + ": it is the cells row by row, 1 for a run and 0 for a gap",
         "goal含有" + shown + "：它是逐行的格子，1为涂黑的格子，0为空格"}};
  }
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (value.size() != cells) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    return TInputError{line,
                       {"the goal has " + CountOf(value.size(), "cell") + " instead of " +
                            std::to_string(cells) + " (" + size + ")",
                        "goal有" + std::to_string(value.size()) + "格，而不是" +
                            std::to_string(cells) + "格（" + size + "）"}};
  }
  std::vector<bool> goal;
  goal.reserve(cells);
  for (char cell : value) goal.push_back(cell == '1');
  return goal;
}
