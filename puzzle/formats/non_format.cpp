#include "puzzle/formats/non_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/formats/goal_line.h"
#include "puzzle/printable.h"
#include "solver/values/puzzle.h"

namespace {

// One half of the clues: the rows, which the height counts, or the columns, which the width
// counts.
struct THalf {
  std::string_view section;  // the word that begins its clue lines
  std::string_view size;     // the word that gives its number of clue lines

  int count = 0;      // clue lines, as the size gives them
  int size_line = 0;  // where the size was given; 0 while it was not
  int section_line = 0;
  std::vector<std::string> clues;
  std::vector<int> lines;
};

// The size's word in Chinese: 高度 (the height) or 宽度 (the width).
std::string SizeInChinese(const THalf& half) {
  return half.size == "height" ? "高度" : "宽度";
}

// A line's first word and the rest after it, both without the spaces around them.
struct TWords {
  std::string_view first;
  std::string_view rest;
};

TWords SplitFirstWord(std::string_view line) {
  line = Trimmed(line);
  std::size_t end = line.find_first_of(" \t");
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), Trimmed(line.substr(end))};
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

bool IsLetter(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Numbers separated by commas or spaces; nothing at all is a clue too, the empty one. Colour
// letters ("3b,1r") are not accepted: in a colour puzzle two runs may touch, which the search
// does not allow.
bool IsClue(std::string_view text) {
  return text.find_first_not_of("0123456789, \t") == std::string_view::npos;
}

// A clue of a colour puzzle as public files write it: numbers each followed by a colour's
// letter ("3b,1r", "2a 1b").
bool IsColourClue(std::string_view text) {
  bool any_colour = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLetter(text[i])) {
      if (i == 0 || !IsDigit(text[i - 1])) return false;
      any_colour = true;
    } else if (!IsDigit(text[i]) && text[i] != ',' && text[i] != ' ' && text[i] != '\t') {
      return false;
    }
  }
  return any_colour;
}

// The word in lower case: public files write their keywords in any case ("Width", "ROWS").
std::string Keyword(std::string_view word) {
  std::string lower(word);
  for (char& byte : lower) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return lower;
}

bool IsSizeWord(std::string_view keyword) {
  return keyword == "width" || keyword == "height" || keyword == "rows" || keyword == "columns";
}

}  // namespace

bool LooksLikeNonFormat(std::string_view content) {
  for (std::string_view line : SplitLines(content)) {
    auto [word, rest] = SplitFirstWord(line);
    const std::string keyword = Keyword(word);
    if (!IsSizeWord(keyword)) continue;
    bool section_head = rest.empty() && (keyword == "rows" || keyword == "columns");
    if (section_head || IsNumber(rest)) return true;
  }
  return false;
}

std::string NonTitle(std::string_view content) {
  for (std::string_view line : SplitLines(content)) {
    auto [word, rest] = SplitFirstWord(line);
    if (Keyword(word) != "title") continue;
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
      rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
  }
  return {};
}

std::variant<TPuzzleText, TInputError> ParseNonFormat(std::string_view content) {
  std::vector<std::string_view> lines = SplitLines(content);
  std::array<THalf, 2> halves = {THalf{"rows", "height", 0, 0, 0, {}, {}},
                                 THalf{"columns", "width", 0, 0, 0, {}, {}}};
  int goal_line = 0;  // where the goal line is; 0 while there is none
  std::string_view goal;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line_number = static_cast<int>(i + 1);
    auto [word, rest] = SplitFirstWord(lines[i]);
    if (word.empty()) continue;
    if (IsDigit(word.front())) {
      return TInputError{
          line_number,
          {"a clue outside the rows and columns sections", "提示不在rows和columns部分之内"}};
    }
    const std::string keyword = Keyword(word);
    THalf* half = nullptr;
    for (THalf& candidate : halves) {
      if (keyword == candidate.section || keyword == candidate.size) half = &candidate;
    }
    if (keyword == "goal") {  // read once the width and height are known
      if (goal_line != 0) {
        const std::string first = std::to_string(goal_line);
        return TInputError{line_number,
                           {"a second goal line (the first is on line " + first + ")",
                            "第二个goal行（第一个在第" + first + "行）"}};
      }
      goal_line = line_number;
      goal = rest;
      continue;
    }
    if (half == nullptr) continue;  // a property (title, by...): not needed to solve

    if (keyword == half->size || !rest.empty()) {  // "rows 10" gives the height, as "height 10"
      if (!IsNumber(rest)) {
        return TInputError{line_number,
                           {Quoted(word) + " needs a number", Quoted(word) + "后面需要一个数"}};
      }
      if (half->size_line != 0) {
        const std::string first = std::to_string(half->size_line);
        return TInputError{
            line_number,
            {"the " + std::string(half->size) + " was already given on line " + first,
             SizeInChinese(*half) + "已在第" + first + "行给出"}};
      }
      const int size = SideOf(rest);
      if (size < 1 || size > kLargestSide) return SideFault(line_number, half->size, rest);
      half->count = size;
      half->size_line = line_number;
      continue;
    }

    if (half->size_line == 0) {
      return TInputError{
          line_number,
          {"the " + std::string(half->section) + " section comes before the " +
               std::string(half->size) + " is given",
           std::string(half->section) + "部分出现在给出" + SizeInChinese(*half) + "之前"}};
    }
    if (half->section_line != 0) {
      const std::string first = std::to_string(half->section_line);
      return TInputError{
          line_number,
          {"a second " + std::string(half->section) + " section (the first is on line " + first +
               ")",
           "第二个" + std::string(half->section) + "部分（第一个在第" + first + "行）"}};
    }
    half->section_line = line_number;
    // The section is exactly the next `size` lines; a blank one among them is an empty clue.
    const std::size_t size = static_cast<std::size_t>(half->count);
    for (std::size_t k = 0; k < size; ++k) {
      std::size_t at = i + 1 + k;
      std::string_view clue = at < lines.size() ? Trimmed(lines[at]) : std::string_view();
      const bool keyword_line = !clue.empty() && IsLetter(clue.front());
      if (at >= lines.size() || (keyword_line && IsSizeWord(Keyword(SplitFirstWord(clue).first)))) {
        return TInputError{line_number,
                           {"the " + std::string(half->section) + " section has " +
                                CountOf(k, "clue") + " instead of " + std::to_string(size),
                            std::string(half->section) + "部分只有" + std::to_string(k) +
                                "个提示，应有" + std::to_string(size) + "个"}};
      }
      if (keyword_line) {  // a property (title, by...) among the clue lines
        const std::string property = Quoted(SplitFirstWord(clue).first);
        const std::string section(half->section);
        return TInputError{
            static_cast<int>(at + 1),
            {"a " + property + " line inside the " + section + " section, after " +
                 std::to_string(k) + " of its " + CountOf(size, "clue") + "; move it before the " +
                 section + " line",
             section + "部分的" + std::to_string(size) + "个提示里，第" + std::to_string(k) +
                 "个之后有一行" + property + "；请把它移到" + section + "行之前"}};
      }
      if (IsColourClue(clue)) {
        return TInputError{static_cast<int>(at + 1),
                           {Quoted(clue) + " is a colour clue (a letter after a number); only "
                                           "black-and-white puzzles are read",
                            Quoted(clue) + "是彩色谜题的提示（数字后带字母）；只读黑白谜题"}};
      }
      if (!IsClue(clue)) {
        return TInputError{static_cast<int>(at + 1),
                           {Quoted(clue) + " is not a clue of numbers separated by commas",
                            Quoted(clue) + "不是以逗号分隔的数字提示"}};
      }
      half->clues.emplace_back(clue);
      half->lines.push_back(static_cast<int>(at + 1));
    }
    i += size;
  }

  for (const THalf& half : halves) {
    if (half.size_line == 0) {
      return TInputError{0,
                         {"no " + Quoted(half.size) + " line", "没有" + Quoted(half.size) + "行"}};
    }
  }
  for (const THalf& half : halves) {
    if (half.section_line == 0) {
      return TInputError{
          0, {"no " + Quoted(half.section) + " section", "没有" + Quoted(half.section) + "部分"}};
    }
  }
  auto& [rows, columns] = halves;
  TPuzzleText puzzle{columns.count, rows.count, std::move(rows.clues), std::move(rows.lines)};
  puzzle.clues.insert(puzzle.clues.end(), columns.clues.begin(), columns.clues.end());
  puzzle.lines.insert(puzzle.lines.end(), columns.lines.begin(), columns.lines.end());
  if (goal_line != 0) {
    auto cells = ParseGoal(goal, goal_line, puzzle.width, puzzle.height);
    if (auto* fault = std::get_if<TInputError>(&cells)) return std::move(*fault);
    puzzle.goal = std::get<std::vector<bool>>(std::move(cells));
  }
  return puzzle;
}
