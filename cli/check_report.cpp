#include "cli/check_report.h"

#include "puzzle/check_words.h"
#include "solver/analysis/puzzle_check.h"

bool AppendCheck(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                 std::string_view file, bool steps, bool json, TSolutionListing& listing,
                 const TStopSignal* stop) {
  std::optional<TPuzzleCheck> check = CheckPuzzle(puzzle, steps, stop);
  if (!check) return false;
  std::optional<TGoalCheck> goal_check;
  if (goal) {
    goal_check = CheckGoal(puzzle, *goal);
    ShowGoalBesideSolution(*goal_check, *check);
  }
  const TGoalCheck* shown_goal = goal_check ? &*goal_check : nullptr;
  if (json) {
    listing.Append(CheckJson(puzzle, file, *check, steps, shown_goal));
  } else {
    AppendCheckReport(puzzle, *check, steps, shown_goal, listing);
  }
  return true;
}
