#include "solver/analysis/puzzle_check.h"

#include <algorithm>

namespace {

TDifficulty DifficultyOf(const TPuzzleCheck& check, std::size_t cells) {
  if (check.line_logic.settled == cells) return TDifficulty::kLineLogic;
  if (check.probing->settled == cells) return TDifficulty::kProbing;
  return TDifficulty::kSearch;
}

// The check so far, ended where the stop signal cut `part` short.
TPuzzleCheck Unanswered(TPuzzleCheck check, TCheckPart part) {
  check.unanswered = part;
  return check;
}

}  // namespace

TPuzzleCheck CheckPuzzle(const TPuzzle& puzzle, TSolutionFinder& finder, bool keep_steps,
                         const TStopSignal* stop, TCheckProgress* progress,
                         const std::optional<TCount>& counted, TCellQuestions asking) {
  TCheckProgress nothing_told;  // for a caller that waits for the whole check
  TCheckProgress& told = progress != nullptr ? *progress : nothing_told;
  TPuzzleCheck check;
  // Line logic costs little beside a search and narrows the verdict's question, so it comes
  // first; probing, which may cost more than the search, waits until the verdict is told.
  check.line_logic = SolveByLineLogic(puzzle, keep_steps);
  const std::size_t cells = check.line_logic.cells.size();

  // The verdict: two solutions at most, asked of the finder.
  if (check.line_logic.dead_end) {
    check.verdict = TVerdict::kNoSolution;
  } else if (check.line_logic.settled == cells) {
    check.solutions = {check.line_logic.cells};  // line logic settled the one solution
  } else {
    TFoundSolutions found = finder.Find(check.line_logic.cells, 2, stop);
    if (found.stopped) return Unanswered(std::move(check), TCheckPart::kVerdict);
    check.solutions = std::move(found.solutions);
  }
  check.verdict = check.solutions.empty()       ? TVerdict::kNoSolution
                  : check.solutions.size() == 1 ? TVerdict::kUnique
                                                : TVerdict::kSeveral;
  if (check.verdict == TVerdict::kUnique) check.count = {1, 0, TSearchEnd::kComplete};
  told.VerdictKnown(check);

  // How far reasoning gets without guessing.
  if (!check.line_logic.dead_end && check.line_logic.settled < cells) {
    check.probing = ProbeToFixpoint(puzzle, check.line_logic.cells, stop);
    if (!check.probing) return Unanswered(std::move(check), TCheckPart::kLogic);
  }
  if (check.verdict == TVerdict::kUnique) {
    check.difficulty = DifficultyOf(check, cells);
    check.trivial = check.difficulty == TDifficulty::kLineLogic && SolvedLineByLine(puzzle);
  }
  told.LogicKnown(check);
  if (check.verdict != TVerdict::kSeveral) return check;

  // The cells that differ (at most one question a cell), from what every solution has: line
  // logic's fixpoint, or probing's when it goes further.
  const std::vector<TCellSet>& known =
      check.probing ? check.probing->cells : check.line_logic.cells;
  check.agreement = FindDifferingCells(puzzle, known, check.solutions, finder, stop, asking);
  if (!check.agreement->complete) return Unanswered(std::move(check), TCheckPart::kCells);
  told.CellsKnown(check);

  // The count, which may take longest: from the cells that agree in every solution, where the
  // open ones fall apart into far smaller parts than line logic leaves.
  check.count = CountKnowing(puzzle, check.agreement->cells, counted, stop);
  if (check.count.end != TSearchEnd::kComplete)
    check.count.found = std::max(check.count.found, TCount{2});  // the verdict found two
  if (check.count.end == TSearchEnd::kStopped)
    return Unanswered(std::move(check), TCheckPart::kCount);
  return check;
}

TPuzzleCheck CheckPuzzle(const TPuzzle& puzzle, bool keep_steps, const TStopSignal* stop,
                         TCheckProgress* progress, const std::optional<TCount>& counted) {
  TEngineFinder finder(puzzle);
  return CheckPuzzle(puzzle, finder, keep_steps, stop, progress, counted);
}
