#include "puzzle/formats/picture_format.h"

#include <string>

namespace {

constexpr std::string_view kPictureCells = "#X.";

bool IsPictureLine(std::string_view line) {
  return line.find_first_not_of(kPictureCells) == std::string_view::npos;
}

// The runs of a line of cells as a clue text: "2,1", or "0" for none.
std::string ClueOfCells(const std::vector<bool>& cells) {
  std::string clue;
  int run = 0;
  for (std::size_t i = 0; i <= cells.size(); ++i) {
    if (i < cells.size() && cells[i]) {
      ++run;
      continue;
    }
    if (run == 0) continue;
    if (!clue.empty()) clue += ',';
    clue += std::to_string(run);
    run = 0;
  }
  return clue.empty() ? "0" : clue;
}

}  // namespace

TPuzzleText PuzzleOfPicture(const TPicture& picture) {
  TPuzzleText text{picture.width, picture.height, {}, {}, true, picture.cells};
  const auto width = static_cast<std::size_t>(picture.width);
  std::vector<bool> line;
  for (std::size_t r = 0; r < static_cast<std::size_t>(picture.height); ++r) {
    line.assign(picture.cells.begin() + static_cast<std::ptrdiff_t>(r * width),
                picture.cells.begin() + static_cast<std::ptrdiff_t>((r + 1) * width));
    text.clues.push_back(ClueOfCells(line));
    text.lines.push_back(picture.lines[r]);
  }
  for (std::size_t c = 0; c < width; ++c) {
    line.clear();
    for (std::size_t r = 0; r < static_cast<std::size_t>(picture.height); ++r)
      line.push_back(picture.cells[r * width + c]);
    text.clues.push_back(ClueOfCells(line));
    text.lines.push_back(picture.lines.front());
  }
  return text;
}

bool LooksLikeTextPicture(std::string_view content) {
  bool drawn = false;
  for (std::string_view line : SplitLines(content)) {
    line = Trimmed(line);
    if (line.empty()) continue;
    if (!IsPictureLine(line)) return false;
    drawn = true;
  }
  return drawn;
}

std::variant<TPuzzleText, TInputError> ParseTextPicture(std::string_view content) {
  const std::vector<std::string_view> lines = SplitLines(content);
  std::size_t first = 0;
  std::size_t end = lines.size();
  while (first < end && IsBlank(lines[first])) ++first;
  while (end > first && IsBlank(lines[end - 1])) --end;
  if (first == end) return TInputError{0, {"no picture", "没有图画"}};

  TPicture picture;
  for (std::size_t i = first; i < end; ++i) {
    const int line_number = static_cast<int>(i + 1);
    const std::string_view row = Trimmed(lines[i]);
    if (row.empty())
      return TInputError{line_number,
                         {"a blank line among the picture's rows", "图画的行之间有空行"}};
    if (!IsPictureLine(row)) {
      return TInputError{line_number,
                         {"a row of the picture holds other than \"#\", \"X\" and \".\"",
                          "图画的一行里有\"#\"、\"X\"和\".\"以外的字符"}};
    }
    if (picture.height == 0) {
      if (row.size() > static_cast<std::size_t>(kLargestSide)) {
        const std::string wide = std::to_string(row.size());
        const std::string most = std::to_string(kLargestSide);
        return TInputError{line_number,
                           {"the picture is " + wide + " cells wide, more than " + most,
                            "图画宽" + wide + "格，超过" + most + "格"}};
      }
      picture.width = static_cast<int>(row.size());
    } else if (row.size() != static_cast<std::size_t>(picture.width)) {
      const std::string cells = std::to_string(row.size());
      const std::string first_cells = std::to_string(picture.width);
      return TInputError{line_number,
                         {"a row of " + cells + " cells where the first has " + first_cells,
                          "这一行有" + cells + "格，而第一行有" + first_cells + "格"}};
    }
    if (picture.height == kLargestSide) {
      const std::string most = std::to_string(kLargestSide);
      return TInputError{line_number,
                         {"the picture has more than " + most + " rows", "图画超过" + most + "行"}};
    }
    ++picture.height;
    for (char cell : row) picture.cells.push_back(cell != '.');
    picture.lines.push_back(line_number);
  }
  return PuzzleOfPicture(picture);
}
