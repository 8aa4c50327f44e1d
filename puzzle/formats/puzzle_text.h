// A puzzle file's text: its lines, and the clue texts read from them with the line each came
// from, so that a refused clue can be pointed at in the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/message.h"
#include "solver/values/puzzle.h"

// Why a file could not be read; line is 0 when the fault is the file as a whole.
struct TInputError {
  int line = 0;
  TMessage message;

  bool operator==(const TInputError&) const = default;
};

// The clue texts, rows top to bottom then columns left to right, and for each its line in the
// file (1 is the first line).
struct TPuzzleText {
  int width = 0;
  int height = 0;
  std::vector<std::string> clues;
  std::vector<int> lines;
  // False when each clue text is its line as written (twenty lines, .non, .nin); true when it
  // was made from what the file holds (a picture's cells, XML elements), "2,1" for two runs.
  bool clues_made = false;
  // The picture the author intended, row by row (true for a run), when the file gives one: a
  // .non file's goal line, a picture's own cells.
  std::optional<std::vector<bool>> goal = std::nullopt;

  bool operator==(const TPuzzleText&) const = default;
};

/// The puzzle the clue texts give, or the first clue, rows before columns, that cannot be
/// searched, as an error on its line: runs that do not fit the line or, at 10 x 10 where a clue
/// holds five numbers, more numbers than that.
std::variant<TPuzzle, TInputError> ReadPuzzleText(const TPuzzleText& text);

/// The lines of content without their ends; "\n" and "\r\n" both end a line, and a last line
/// without an end still counts. An empty content has no lines.
std::vector<std::string_view> SplitLines(std::string_view content);

/// The text without the spaces and tabs at either end.
std::string_view Trimmed(std::string_view text);

/// Whether the text holds nothing but spaces and tabs.
inline bool IsBlank(std::string_view text) {
  return Trimmed(text).empty();
}

/// The words of the text: its pieces between spaces and tabs.
std::vector<std::string_view> Words(std::string_view text);

/// Whether the text is a number: digits only, at least one.
bool IsNumber(std::string_view text);

/// A number of digits only, held at kLargestSide + 1 once it is larger than any side.
int SideOf(std::string_view digits);

/// The fault for a width or height outside 1..kLargestSide: "the width 0 is not from 1 to 999".
TInputError SideFault(int line, std::string_view side, std::string_view number);

/// A number of things for a message: "1 clue", "2 clues", "0 clues" (noun: a plural in -s).
std::string CountOf(std::size_t number, std::string_view noun);
