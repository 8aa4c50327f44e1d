#include "cli/check_report.h"

#include "puzzle/check_words.h"
#include "solver/analysis/puzzle_check.h"

bool AppendCheck(const TPuzzle& puzzle, bool steps, TSolutionListing& listing,
                 const TStopSignal* stop) {
  const std::optional<TPuzzleCheck> check = CheckPuzzle(puzzle, steps, stop);
  if (!check) return false;
  AppendCheckReport(puzzle, *check, steps, listing);
  return true;
}
