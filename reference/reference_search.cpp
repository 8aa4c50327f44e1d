#include "reference/reference_search.h"

#include "go_command/columns.h"
#include "go_command/puzzle_state.h"
#include "go_command/search.h"
#include "puzzle/listing_words.h"
#include "puzzle/message.h"

bool ReferenceSolveFromRow(int depth, TSolutionListing& listing, int64_t& step_budget) {
  if (depth > kGridSize) {
    if (!ColumnsComplete()) return true;
    ++SolutionCount;
    listing.Append(SolutionHeader(SolutionCount));
    for (int r = 1; r <= kGridSize; ++r) listing.Append(GridLine(RowLines[r]));
    return true;
  }
  while (true) {
    RowLines[depth] = NextArrangement(RowClues[depth], RowLines[depth]);
    if (RowLines[depth].Code == CodeExhausted) return true;
    if (--step_budget < 0) return false;
    if (depth == 1 || ColumnsFeasible(depth)) {
      if (!ReferenceSolveFromRow(depth + 1, listing, step_budget)) return false;
    }
    if (depth < kGridSize) RowLines[depth + 1].Code = CodeNotStarted;
  }
}

TReferenceListing ReferenceListing(const TClueTexts& texts, int64_t step_budget) {
  TLineList listing;
  if (std::optional<TClueRefusal> refusal = LoadClues(ClueBoxes(texts))) {
    return {{refusal->Message.In(LocaleLanguage())}, true};
  }
  SolutionCount = 0;
  if (!ReferenceSolveFromRow(1, listing, step_budget)) return {listing.lines, false};
  if (SolutionCount > 1) listing.Append(ClosingLine(SolutionCount));
  return {listing.lines, true};
}
