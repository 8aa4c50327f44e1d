// Whole puzzle files, as text, for the command line's tests.
#pragma once

#include <cassert>
#include <string>

// The worked example in the .non format: rows on lines 5..14, columns on lines 16..25.
inline const std::string kWorkedNon =
    "title \"The worked example\"\n"
    "width 10\n"
    "height 10\n"
    "rows\n"
    "1,2,1\n5,4\n1,2,4\n2,1,2\n1,1,1,3\n5,4\n1,2,2,1\n2,1,1\n4,1\n1,1,2,2\n"
    "columns\n"
    "6,2\n2,1,1,1\n2,3,1\n4,5\n2,2,1\n1,1\n3,5\n3,3\n2,2,1,1\n2,3,1\n";

// The same puzzle as twenty clue lines.
inline const std::string kWorkedBox =
    "1 2 1\n5 4\n1 2 4\n2 1 2\n1 1 1 3\n5 4\n1 2 2 1\n2 1 1\n4 1\n1 1 2 2\n"
    "6 2\n2 1 1 1\n2 3 1\n4 5\n2 2 1\n1 1\n3 5\n3 3\n2 2 1 1\n2 3 1\n";

// text with the first `from` in it replaced by `to`.
inline std::string Edit(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  assert(at != std::string::npos);
  return text.replace(at, from.size(), to);
}
