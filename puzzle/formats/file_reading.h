// A puzzle file as every front end reads it: its bytes as they came, checked and read in one
// place, so that the command line and the page take the same files and refuse the others with
// the same words and lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/formats/puzzle_text.h"
#include "solver/values/puzzle.h"

// The most bytes a puzzle file may hold, so that no input (e.g. /dev/zero) is taken in without
// end. It follows from the largest puzzle the readers take, kLargestSide x kLargestSide: a clue
// line holds at most (kLargestSide + 1) / 2 numbers, each written "1, " at most (a number of
// more digits stands for more cells), and public .non files may add a goal line of every cell.
// That comes to about 4 MB; the limit is twice that, room for spacing and comments.
inline constexpr std::size_t kLargestPuzzleSide = kLargestSide;
inline constexpr std::size_t kLargestClueLine = 3 * ((kLargestPuzzleSide + 1) / 2) + 2;  // "\r\n"
inline constexpr std::size_t kLargestWrittenPuzzle =
    2 * kLargestPuzzleSide * kLargestClueLine + kLargestPuzzleSide * kLargestPuzzleSide + 1'000;
inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;
inline constexpr std::size_t kLargestPuzzleFile = 8 * kMebibyte;
static_assert(kLargestPuzzleFile >= 2 * kLargestWrittenPuzzle);

// A file refused: the fault with its line, and the message as the front ends show it.
struct TFileRefusal {
  TInputError fault;
  std::string text;  // "FILE:LINE: message", or "FILE: message" when the fault has no line

  bool operator==(const TFileRefusal&) const = default;
};

/// "FILE:LINE: message", the message in `language`, without ":LINE" when fault.line is 0; the
/// name made safe to print.
std::string FileMessage(std::string_view name, const TInputError& fault,
                        TLanguage language = TLanguage::kEnglish);

// A puzzle with the picture its author intended, when the file gives one (TPuzzleText::goal).
struct TPuzzleFile {
  TPuzzle puzzle;
  std::optional<std::vector<bool>> goal;
  std::string title;  // a .non file's title (NonTitle), else empty
};

/// ReadPuzzleFile, keeping the file's goal and title.
std::variant<TPuzzleFile, TFileRefusal> ReadPuzzleFileAndGoal(
    std::string_view bytes, std::string_view name, TLanguage language = TLanguage::kEnglish);

/// The puzzle in a file's bytes, or why the file is refused, naming it `name`, its text in
/// `language`: larger than kLargestPuzzleFile, not UTF-8 text (UTF-16, NUL bytes), or what
/// ReadPuzzle finds at fault.
std::variant<TPuzzle, TFileRefusal> ReadPuzzleFile(std::string_view bytes, std::string_view name,
                                                   TLanguage language = TLanguage::kEnglish);
