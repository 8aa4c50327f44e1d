// Every arrangement of a line at once, as bit masks, for the search to work on whole sets.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/line.h"

// A line's run cells as bits: bit i - 1 is set when cell i is a run cell.
using TRunMask = uint32_t;

inline constexpr TRunMask kFullLine = (1u << kLineLength) - 1;

/// The line's run cells as a mask.
TRunMask RunMask(const TLine& line);

/// Every record the walk from a line that has not started yields before it ends, in order:
/// exactly the arrangements NextArrangement gives, one after the other.
std::vector<TLine> WalkArrangements(const TClue& clue);

/// The run masks of every ten-cell line that LineMatches accepts for the clue, in code order.
std::vector<TRunMask> MatchingLines(const TClue& clue);
