// Reading a puzzle in the XML format of the public puzzle database (webpbn's export, read with
// pugixml): one black-and-white grid puzzle, its clues as <clues type="rows"> and
// <clues type="columns">, each a <line> a row or column holding a <count> a run.
//
//   <puzzleset>
//   <puzzle type="grid" defaultcolor="black">
//   <title>...</title>                 <- other elements are ignored
//   <clues type="columns"><line><count>2</count></line>...</clues>
//   <clues type="rows"><line><count>1</count><count>1</count></line>...</clues>
//   </puzzle>
//   </puzzleset>
//
// A run whose color is not the puzzle's default colour makes a colour puzzle, which is refused:
// in a colour puzzle runs of two colours may touch, which the search does not allow. Nothing is
// fetched: the file's DOCTYPE is not followed. No entity is expanded: a DOCTYPE that declares
// any is refused, and so are elements nested more than 64 deep and a declared encoding other
// than UTF-8 (or one of ASCII's kin over ASCII bytes), so that what the reader takes stays in
// proportion to the file (at most 8 MiB, kLargestPuzzleFile).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/formats/puzzle_text.h"

/// Whether content is XML: its first character other than a space or a line end is "<".
bool LooksLikeXml(std::string_view content);

/// Each row's and column's runs as a clue text ("2,1"), with the line of its <line> element; or
/// the first fault, with its line: entity declarations, nesting too deep, XML that is not well
/// formed, an encoding not read, no puzzle or more than one, a colour puzzle, a puzzle that is
/// not a grid, a clues section missing or given twice, a count that is not a number.
std::variant<TPuzzleText, TInputError> ParseXml(std::string_view content);

/// The puzzle's <title>, <author> and <copyright> as .non property lines (`title "..."`,
/// `by "..."`, `copyright "..."`), those it has; none when the file is not read.
std::vector<std::string> XmlNotes(std::string_view content);
