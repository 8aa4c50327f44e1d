#include "cli/check_report.h"

#include "puzzle/check_words.h"
#include "solver/analysis/puzzle_check.h"

bool AppendCheck(const TPuzzle& puzzle, std::string_view file, bool steps, bool json,
                 TSolutionListing& listing, const TStopSignal* stop) {
  const std::optional<TPuzzleCheck> check = CheckPuzzle(puzzle, steps, stop);
  if (!check) return false;
  if (json) {
    listing.Append(CheckJson(puzzle, file, *check, steps));
  } else {
    AppendCheckReport(puzzle, *check, steps, listing);
  }
  return true;
}
