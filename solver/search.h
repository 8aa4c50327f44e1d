// The exhaustive row-by-row search and the text of each solution it lists.
#pragma once

#include <cstdint>
#include <string>

#include "solver/line.h"
#include "solver/listing.h"

/// Walks row depth through its arrangements and, below it, every row after it; appends each
/// complete grid whose columns match to the listing and counts it in SolutionCount. Called with
/// depth 1 after the rows are reset and SolutionCount is 0; lists solutions in increasing order
/// of (code of row 1, code of row 2, ...).
void SolveFromRow(int depth, TSolutionListing& listing);

/// "找到方案" followed by the solution's number.
std::string SolutionHeader(int32_t number);

/// The row's ten cells as "空" (run cell) and "雷" (any other cell), cell 1 first.
std::string GridLine(const TLine& row);
