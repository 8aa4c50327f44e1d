#include "solver/search.h"

#include "solver/columns.h"
#include "solver/puzzle_state.h"

namespace {

void ListSolution(TSolutionListing& listing) {
  listing.Append(SolutionHeader(SolutionCount));
  for (int r = 1; r <= kGridSize; ++r) listing.Append(GridLine(RowLines[r]));
}

}  // namespace

void SolveFromRow(int depth, TSolutionListing& listing) {
  if (depth > kGridSize) {
    if (!ColumnsComplete()) return;
    ++SolutionCount;
    ListSolution(listing);
    return;
  }
  while (true) {
    RowLines[depth] = NextArrangement(RowClues[depth], RowLines[depth]);
    if (RowLines[depth].Code == CodeExhausted) return;
    // Row 1 alone cannot contradict a column; the first test covers rows 1 and 2.
    if (depth == 1 || ColumnsFeasible(depth)) SolveFromRow(depth + 1, listing);
    // The next row starts again from its first arrangement when it is reached next.
    if (depth < kGridSize) RowLines[depth + 1].Code = CodeNotStarted;
  }
}

std::string SolutionHeader(int32_t number) {
  return "找到方案" + std::to_string(number);
}

std::string GridLine(const TLine& row) {
  std::string text;
  text.reserve(3 * kLineLength);
  for (int i = 1; i <= kLineLength; ++i) text += row.Cells[i] == GapCell ? "雷" : "空";
  return text;
}
