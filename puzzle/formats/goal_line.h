// The intended picture in a .non file, as public collections write it (Simpson's `.non`):
//
//   goal "0110100110010110"      <- or without the quotes: every cell row by row, 1 a run
//
// The picture is the author's own solution; the clues may or may not agree with it, which is
// what an author's check tells.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/formats/puzzle_text.h"

/// The cells of a goal line's value (what follows the word `goal`, on `line` of the file) for
/// a grid of the width and height: row by row, true for a run. Or why it is refused: another
/// character than 0 and 1, or not width x height of them.
std::variant<std::vector<bool>, TInputError> ParseGoal(std::string_view value, int line, int width,
                                                       int height);
