// The words of an author's check (nonolist-cli --check), in English: the verdict, how far line
// logic and probing get, the cells that differ between solutions, two solutions side by side,
// and line logic's steps. Grids are drawn with '#' for a run cell and '.' for a gap. The same as
// one JSON object on one line, for --format json:
//
//   {"file":"a.non","width":2,"height":2,"verdict":"2 solutions","count":"2","complete":true,
//    "stopped":null,"line_logic":{"settled":0,"solves":false,"dead_end":false,"rounds":1},
//    "probing":{"settled":0,"solves":false,"dead_end":false,"rounds":1,"probes":8},
//    "difficulty":null,"trivial":false,"goal":null,
//    "solutions":[["#.",".#"],[".#","#."]],"differing":4,"differing_complete":true,
//    "cells":["??","??"]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/answer_words.h"
#include "puzzle/listing.h"
#include "solver/analysis/puzzle_check.h"

// The author's intended picture beside the check: a .non file's goal line, a picture file's
// own cells.
struct TGoalCheck {
  std::vector<TCellSet> cells;   // row by row
  std::vector<int> rows_off;     // rows (from 1) whose runs are not their clue
  std::vector<int> columns_off;  // and columns

  bool Solution() const { return rows_off.empty() && columns_off.empty(); }
};

/// The goal held against the puzzle's clues (goal: row by row, true for a run).
TGoalCheck CheckGoal(const TPuzzle& puzzle, const std::vector<bool>& goal);

/// The two solutions a report shows side by side: the check's two or, with a goal that is a
/// solution, the goal and one of them that differs from it.
std::vector<std::vector<TCellSet>> ShownSolutions(const TPuzzleCheck& check,
                                                  const TGoalCheck* goal);

/// How much reasoning the check took, as numbers an author can compare between designs:
/// "4 rounds of line logic", "4 rounds of line logic, then 37 probes in 2 rounds of probing".
std::string EffortText(const TPuzzleCheck& check);

/// "no solution", "unique", "N solutions", or "at least N solutions" when the count went past
/// the search's budgets or was stopped: Verdict (json_writer.h) of the check's count; "not
/// decided" when the stop signal came before the verdict.
std::string VerdictText(const TPuzzleCheck& check);

/// "line logic", "probing" or "search".
std::string DifficultyText(TDifficulty difficulty);

/// One step of line logic: "row 3: runs 4-7; gaps 1, 9-10", cells numbered along the line.
std::string StepText(const TLineStep& step);

/// A grid's rows (`cells` row by row): '#' for a run, '.' for a gap, '?' for a cell that is
/// either.
std::vector<std::string> GridPicture(const std::vector<TCellSet>& cells, int width);

// The report's parts, one line each, in the order the check tells them (TCheckProgress). With
// several solutions the verdict says "several solutions" and the count follows the cells that
// differ; a part the stop signal cut short says what it found (answer_words.h). With a goal,
// the verdict says whether it is a solution and the cells part shows it beside a solution that
// differs from it. Pictures carry row and column numbers (picture_ruler.h).

/// "size: W x H", before anything is known.
void AppendCheckHeading(const TPuzzle& puzzle, TSolutionListing& report);

/// "verdict: no solution", "unique" or "several solutions" (or that it was not decided).
void AppendCheckVerdict(const TPuzzleCheck& check, TSolutionListing& report,
                        const TGoalCheck* goal = nullptr);

/// How far line logic and probing get, and a unique solution's difficulty with its effort
/// (EffortText) and a warning when each line on its own settles it.
void AppendCheckLogic(const TPuzzleCheck& check, TSolutionListing& report);

/// With several solutions: the cells that differ (or those found so far), on a picture, and two
/// solutions side by side.
void AppendCheckCells(const TPuzzle& puzzle, const TPuzzleCheck& check, TSolutionListing& report,
                      const TGoalCheck* goal = nullptr);

/// With several solutions: "count: N solutions", "at least N solutions" past the search's budgets
/// or the maximum, or "at least N solutions (not finished)" when the stop signal ended it.
void AppendCheckCount(const TPuzzleCheck& check, TSolutionListing& report);

/// After the parts told as they came: the part the stop signal cut short, with what it found, or
/// else (the check ended) the count.
void AppendCheckLastPart(const TPuzzle& puzzle, const TPuzzleCheck& check, TSolutionListing& report,
                         const TGoalCheck* goal = nullptr);

/// With `steps`, line logic's steps.
void AppendCheckSteps(const TPuzzleCheck& check, bool steps, TSolutionListing& report);

/// Appends the whole report: every part above in order, for a check that has ended.
void AppendCheckReport(const TPuzzle& puzzle, const TPuzzleCheck& check, bool steps,
                       TSolutionListing& report, const TGoalCheck* goal = nullptr);

/// The report as one JSON object (without a line end): "solutions" holds the one solution, or two
/// that differ; "differing" and "cells" (the picture above) come with several solutions;
/// "probing" is null when line logic settles the question (or probing was cut short), and
/// "difficulty" without one solution; "differing_complete" says whether every cell that differs
/// was found; "stopped" says why the answer is not whole (StopReasonName), or is null;
/// with `steps`, "steps" lists each as {"line":"row","number":2,"runs":[3],"gaps":[],
/// "dead_end":false}; "line_logic" and "probing" count their "rounds" (and "probes"), "trivial"
/// says when each line on its own settles the design, and "goal" is null without one, else
/// {"solution":true,"rows_off":[],"columns_off":[]}.
std::string CheckJson(const TPuzzle& puzzle, std::string_view file, const TPuzzleCheck& check,
                      bool steps, std::optional<TStopReason> stopped = std::nullopt,
                      const TGoalCheck* goal = nullptr);

/// Why the check's answer is not whole, when it is not: `stopped_by` (the caller's reason to
/// raise the stop signal) when a part was cut short, else kMax or kSearchBudget when the count
/// stopped at the maximum or past the search's budgets (`counted` says whether a maximum was
/// given).
std::optional<TStopReason> CheckStopReason(const TPuzzleCheck& check, TStopReason stopped_by,
                                           bool counted);
