// Compact ways to write clues, lines and puzzles in tests.
#pragma once

#include <gtest/gtest.h>

#include <cassert>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "go_command/go_command.h"
#include "go_command/search.h"
#include "locale_support.h"
#include "puzzle/listing_words.h"
#include "solver/lines/line.h"

// A clue from its run lengths, e.g. Clue({2, 3, 1}).
inline TClue Clue(std::initializer_list<int32_t> blocks) {
  TClue clue;
  for (int32_t length : blocks) clue.Blocks[++clue.Count] = length;
  return clue;
}

// A line drawn cell 1 first, R for a run cell and G for a gap, e.g. "RRRGGGGGGG".
inline TLine Line(std::string_view cells) {
  assert(cells.size() == kLineLength);
  TLine line;
  for (int i = 1; i <= kLineLength; ++i)
    line.Cells[i] = cells[static_cast<std::size_t>(i - 1)] == 'R' ? RunCell : GapCell;
  line.Code = ArrangementCode(line);
  return line;
}

// A row drawn in R and G as the listing prints it.
inline std::string Glyphs(std::string_view cells) {
  return GridLine(Line(cells));
}

// Twenty clue texts: rows 1..10, then columns 1..10.
inline TClueTexts Puzzle(std::vector<std::string> rows, std::vector<std::string> columns) {
  assert(rows.size() == 10 && columns.size() == 10);
  TClueTexts texts;
  for (std::size_t i = 0; i < 10; ++i) {
    texts[i] = rows[i];
    texts[i + 10] = columns[i];
  }
  return texts;
}

// The listing the GO command gives for the puzzle.
inline std::vector<std::string> Listing(const TClueTexts& texts) {
  TLineList listing;
  RunGoCommand(ClueBoxes(texts), listing);
  return listing.lines;
}

// The text of a square puzzle whose every clue is "1": side! solutions (past 64 bits at 21).
inline std::string OnesText(int side) {
  std::string text = "width " + std::to_string(side) + "\nheight " + std::to_string(side) + "\n";
  text += "rows\n";
  for (int line = 0; line < side; ++line) text += "1\n";
  text += "columns\n";
  for (int line = 0; line < side; ++line) text += "1\n";
  return text;
}

// Names each case of a parameterised table after its `name` field.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};
