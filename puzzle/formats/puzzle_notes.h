// The lines of a puzzle file that say what it is and where it comes from (its title, author,
// copyright and licence), kept when the puzzle is written in another format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The .non property lines that name the puzzle and its source, in the file's order: `title`,
/// `by` (or `author`), `copyright`, `license` (or `licence`) and `catalogue` lines as written
/// in a .non file, or made from an XML file's <title>, <author> and <copyright>; none for the
/// other formats, which hold none.
std::vector<std::string> PuzzleNotes(std::string_view content);

/// A .non property line, `keyword "text"`, for the text of an XML element: its spaces and line
/// ends each made one space, double quotes made single ones; nothing when the text is empty.
std::string NoteLine(std::string_view keyword, std::string_view text);
