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

// The parts of a check, each a question of its own, answered and told in this order: the verdict
// as soon as a search decides it (as fast as `--max 2 --count`), then what reasoning gets, then,
// with several solutions, the cells that differ and last the count, which may take longest.
enum class TCheckPart {
  kVerdict,  // no solution, unique or several, with the solutions that show it
  kLogic,    // how far line logic and probing get; a unique solution's difficulty
  kCells,    // with several solutions: the cells that differ
  kCount,    // with several solutions: how many there are
  kNone      // no part: every question was answered
};

struct TPuzzleCheck {
  TVerdict verdict = TVerdict::kNoSolution;  // meaningful once unanswered is past kVerdict
  // With several solutions: the number (kComplete), at least how many there are (kReachedMax)
  // when the count goes past the search's budgets or the maximum asked, or how many were counted
  // (at least 2) when the stop signal ended it (kStopped).
  TSearchOutcome count;
  std::vector<std::vector<TCellSet>> solutions;  // one when unique, two that differ when several
  // With several solutions: the cells that differ; when the stop signal ended that part
  // (agreement->complete false), those found so far.
  std::optional<TCellAgreement> agreement;
  TLineLogic line_logic;                  // always whole: it takes no guessing
  std::optional<TProbing> probing;        // when line logic leaves cells open and finds no dead end
  std::optional<TDifficulty> difficulty;  // with one solution
  bool trivial = false;  // with one solution: each line on its own settles it (SolvedLineByLine)
  // The part that the stop signal cut short (no later part was asked), or kNone.
  TCheckPart unanswered = TCheckPart::kNone;
};

// Told each part of a check as soon as it is answered, in the order of TCheckPart, so that a
// front end shows the verdict while the rest, which may take long, goes on. A part the stop
// signal cuts short is not told: the check that CheckPuzzle returns says how far it got.
class TCheckProgress {
 public:
  virtual ~TCheckProgress() = default;
  /// The verdict is known, with the solutions that show it (check.verdict, check.solutions).
  virtual void VerdictKnown(const TPuzzleCheck& check) { static_cast<void>(check); }
  /// Line logic and probing are known (check.line_logic, check.probing), and with one solution
  /// the difficulty.
  virtual void LogicKnown(const TPuzzleCheck& check) { static_cast<void>(check); }
  /// With several solutions: the cells that differ are known (check.agreement); the count is
  /// still to come.
  virtual void CellsKnown(const TPuzzleCheck& check) { static_cast<void>(check); }
};

/// Checks the puzzle part by part, keeping line logic's steps when asked; `finder` answers the
/// questions about solutions, and `progress`, if any, is told each part as it is answered. The
/// count stops at `counted` solutions when given. When the stop signal is raised, the check
/// ends with what it has found (TPuzzleCheck::unanswered). A caller's time budget is a stop
/// signal it raises; one that spares the verdict starts its clock at VerdictKnown.
/// `asking` is how FindDifferingCells asks. Expects IsSolvable(puzzle).
TPuzzleCheck CheckPuzzle(const TPuzzle& puzzle, TSolutionFinder& finder, bool keep_steps,
                         const TStopSignal* stop = nullptr, TCheckProgress* progress = nullptr,
                         const std::optional<TCount>& counted = std::nullopt,
                         TCellQuestions asking = TCellQuestions::kAloneWhileQuick);

/// CheckPuzzle with the search the project has for such questions.
TPuzzleCheck CheckPuzzle(const TPuzzle& puzzle, bool keep_steps, const TStopSignal* stop = nullptr,
                         TCheckProgress* progress = nullptr,
                         const std::optional<TCount>& counted = std::nullopt);
