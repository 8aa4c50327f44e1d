#include "solver/analysis/puzzle_check.h"

namespace {

bool Stopped(const TStopSignal* stop) {
  return stop != nullptr && stop->Requested();
}

// The check once its verdict is known: told to the progress, then returned.
TPuzzleCheck Known(TPuzzleCheck check, TCheckProgress& progress) {
  progress.VerdictKnown(check);
  return check;
}

}  // namespace

std::optional<TPuzzleCheck> CheckPuzzle(const TPuzzle& puzzle, TSolutionFinder& finder,
                                        bool keep_steps, const TStopSignal* stop,
                                        TCheckProgress* progress) {
  TCheckProgress nothing_told;  // for a caller that waits for the whole check
  TCheckProgress& told = progress != nullptr ? *progress : nothing_told;
  TPuzzleCheck check;
  check.line_logic = SolveByLineLogic(puzzle, keep_steps);
  const std::size_t cells = check.line_logic.cells.size();
  // What every solution has: line logic's fixpoint, or probing's when it goes further.
  const std::vector<TCellSet>* known = &check.line_logic.cells;
  bool dead_end = check.line_logic.dead_end;
  if (!dead_end && check.line_logic.settled < cells) {
    check.probing = ProbeToFixpoint(puzzle, check.line_logic.cells, stop);
    if (!check.probing) return std::nullopt;
    known = &check.probing->cells;
    dead_end = check.probing->dead_end;
  }
  if (dead_end) return Known(std::move(check), told);  // no solution: a count of 0

  if (KnownCells(*known) == cells) {
    // Reasoning settled every cell: that grid is the one solution, with no search.
    check.solutions = {*known};
  } else {
    TFoundSolutions found = finder.Find(*known, 2, stop);
    if (found.stopped) return std::nullopt;
    check.solutions = std::move(found.solutions);
  }
  if (check.solutions.empty()) return Known(std::move(check), told);
  if (check.solutions.size() == 1) {
    check.verdict = TVerdict::kUnique;
    check.count = {1, 0, TSearchEnd::kComplete};
    if (check.line_logic.settled == cells) {
      check.difficulty = TDifficulty::kLineLogic;
      check.trivial = SolvedLineByLine(puzzle);
    } else if (check.probing->settled == cells) {
      check.difficulty = TDifficulty::kProbing;
    } else {
      check.difficulty = TDifficulty::kSearch;
    }
    return Known(std::move(check), told);
  }

  // Several: the cells that differ (at most one question a cell) before the count, which may
  // take long.
  check.verdict = TVerdict::kSeveral;
  told.VerdictKnown(check);
  check.agreement = FindDifferingCells(puzzle, *known, check.solutions, finder, stop);
  if (!check.agreement || Stopped(stop)) return std::nullopt;
  told.CellsKnown(check);
  check.count = CountWithinBudgets(puzzle, stop);
  if (check.count.end == TSearchEnd::kStopped || Stopped(stop)) return std::nullopt;
  return check;
}

std::optional<TPuzzleCheck> CheckPuzzle(const TPuzzle& puzzle, bool keep_steps,
                                        const TStopSignal* stop, TCheckProgress* progress) {
  TEngineFinder finder(puzzle);
  return CheckPuzzle(puzzle, finder, keep_steps, stop, progress);
}
