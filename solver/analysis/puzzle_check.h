// What an author asks of a design beyond its listing: how many solutions it has; where they
// differ (exactly which cells); and how far reasoning gets without guessing: line logic, then
// one level of probing, else only search finds the answer.
#pragma once

#include <optional>
#include <vector>

#include "solver/analysis/differing_cells.h"
#include "solver/analysis/line_logic.h"
#include "solver/analysis/probing.h"
#include "solver/analysis/solution_finder.h"
#include "solver/search/solve.h"

enum class TVerdict { kNoSolution, kUnique, kSeveral };

// The least reasoning that settles every cell of a puzzle with one solution.
enum class TDifficulty {
  kLineLogic,  // line logic alone
  kProbing,    // line logic and one level of probing
  kSearch      // neither: guessing deeper is needed
};

struct TPuzzleCheck {
  TVerdict verdict = TVerdict::kNoSolution;
  // With several solutions: the number (kComplete), or at least how many there are (kReachedMax)
  // when the count goes past the search's budgets.
  TSearchOutcome count;
  std::vector<std::vector<TCellSet>> solutions;  // one when unique, two that differ when several
  std::optional<TCellAgreement> agreement;       // with several solutions: the cells that differ
  TLineLogic line_logic;
  std::optional<TProbing> probing;        // when line logic leaves cells open and finds no dead end
  std::optional<TDifficulty> difficulty;  // with one solution
  bool trivial = false;  // with one solution: each line on its own settles it (SolvedLineByLine)
};

// Told what a check has found as soon as it is found, so that a front end shows the verdict and
// the cells that differ while the count, which may take long, goes on.
class TCheckProgress {
 public:
  virtual ~TCheckProgress() = default;
  /// The verdict is known, with the solutions shown and, for one solution, the difficulty; with
  /// several, the count and the cells that differ are still to come.
  virtual void VerdictKnown(const TPuzzleCheck& check) { static_cast<void>(check); }
  /// With several solutions: the cells that differ are known (check.agreement); the count is
  /// still to come.
  virtual void CellsKnown(const TPuzzleCheck& check) { static_cast<void>(check); }
};

/// Checks the puzzle, keeping line logic's steps when asked; `finder` answers the questions
/// about solutions, and `progress`, if any, is told what is found as it is found. Nothing when
/// the stop signal is raised. Expects IsSolvable(puzzle).
std::optional<TPuzzleCheck> CheckPuzzle(const TPuzzle& puzzle, TSolutionFinder& finder,
                                        bool keep_steps, const TStopSignal* stop = nullptr,
                                        TCheckProgress* progress = nullptr);

/// CheckPuzzle with the search the project has for such questions.
std::optional<TPuzzleCheck> CheckPuzzle(const TPuzzle& puzzle, bool keep_steps,
                                        const TStopSignal* stop = nullptr,
                                        TCheckProgress* progress = nullptr);
