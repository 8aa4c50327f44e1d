// Reading a clue written as free text (UTF-8): every group of digits is one number, anything
// else separates them ("3 1 2", "3,1,2", "3-1-2" and the full-width "３，１，２" are one clue).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/message.h"
#include "solver/values/puzzle.h"

/// How many digit groups the text holds: maximal runs of decimal digits, "0".."9" or any other
/// character Unicode gives a decimal digit value (General Category Nd: the full-width forms
/// U+FF10..U+FF19, Arabic-Indic, Devanagari...), mixed or not.
int32_t CountNumbers(std::string_view text);

/// Takes the next number from the front of text and removes it with the delimiter after it.
/// Leading delimiters and zero groups are skipped, so a zero merges into the next group; an
/// empty text gives 0. Values too large for 32 bits stay at the largest 32-bit value.
int32_t TakeNumber(std::string& text);

/// The runs a clue text gives: its numbers as TakeNumber takes them, the zeros (which stand for
/// no cells) left out.
TRuns RunsOfText(std::string_view text);

// Why a clue cannot be searched: its line among rows then columns, and the message.
struct TClueRefusal {
  int Box = 0;       // rows 1..height, then columns 1..width (at 10 x 10: the clue box)
  TMessage Message;  // e.g. "row 3's clue does not fit in 10 cells", "第3行的提示超出10格"

  bool operator==(const TClueRefusal&) const = default;
};

// A 10 x 10 clue is a record of five numbers: a text with more is refused.
inline constexpr int32_t kMostNumbersAtTen = 5;

/// Why the clue `text` of row or column `number` cannot be searched, or nothing: a character
/// with a digit value that is no decimal digit (a superscript "²", a circled "①"), more numbers
/// than most_numbers, or runs needing more cells than the line's length.
std::optional<TMessage> ClueFault(bool row, int number, std::string_view text, int32_t numbers,
                                  long long cells_needed, int length,
                                  std::optional<int32_t> most_numbers);
