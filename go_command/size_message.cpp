#include "go_command/size_message.h"

#include <algorithm>
#include <string>

#include "solver/values/puzzle.h"

std::optional<TMessage> SizeBroughtWithin(int columns, int rows) {
  const int brought_columns = std::clamp(columns, 1, kLargestSide);
  const int brought_rows = std::clamp(rows, 1, kLargestSide);
  const std::string most = std::to_string(kLargestSide);
  const auto number = [](int n) { return std::to_string(n); };
  if (brought_columns != columns && brought_rows != rows) {
    const std::string typed = number(columns) + " × " + number(rows);
    const std::string brought = number(brought_columns) + " × " + number(brought_rows);
    return TMessage{"Columns and rows are 1 to " + most + " each: " + typed + " was brought to " +
                        brought + ".",
                    "列数和行数各为1到" + most + "：" + typed + "已改为" + brought + "。"};
  }
  if (brought_columns != columns) {
    return TMessage{
        "Columns are 1 to " + most + ": " + number(columns) + " was brought to " +
            number(brought_columns) + ".",
        "列数为1到" + most + "：" + number(columns) + "已改为" + number(brought_columns) + "。"};
  }
  if (brought_rows != rows) {
    return TMessage{
        "Rows are 1 to " + most + ": " + number(rows) + " was brought to " + number(brought_rows) +
            ".",
        "行数为1到" + most + "：" + number(rows) + "已改为" + number(brought_rows) + "。"};
  }
  return std::nullopt;
}
