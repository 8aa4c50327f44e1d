#include "puzzle/picture_ruler.h"

namespace {

bool Numbered(std::size_t number) {
  return number == 1 || number % 5 == 0;
}

}  // namespace

std::vector<std::string> RuledPicture(const std::vector<std::string>& rows) {
  const std::size_t margin = std::to_string(rows.size()).size() + 1;
  const std::size_t width = rows.empty() ? 0 : rows.front().size();
  // Each number ends above its column.
  std::string ruler(margin + width, ' ');
  for (std::size_t column = 1; column <= width; ++column) {
    if (!Numbered(column)) continue;
    const std::string number = std::to_string(column);
    ruler.replace(margin + column - number.size(), number.size(), number);
  }
  while (!ruler.empty() && ruler.back() == ' ') ruler.pop_back();
  std::vector<std::string> ruled = {ruler};
  for (std::size_t row = 1; row <= rows.size(); ++row) {
    std::string number = Numbered(row) ? std::to_string(row) : "";
    ruled.push_back(std::string(margin - 1 - number.size(), ' ') + number + ' ' + rows[row - 1]);
  }
  return ruled;
}
