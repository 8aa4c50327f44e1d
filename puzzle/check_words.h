// The words of an author's check (nonolist-cli --check), in English: the verdict, how far line
// logic and probing get, the cells that differ between solutions, two solutions side by side,
// and line logic's steps. Grids are drawn with '#' for a run cell and '.' for a gap. The same as
// one JSON object on one line, for --format json:
//
//   {"file":"a.non","width":2,"height":2,"verdict":"2 solutions","count":"2","complete":true,
//    "line_logic":{"settled":0,"solves":false,"dead_end":false,"rounds":1},
//    "probing":{"settled":0,"solves":false,"dead_end":false,"rounds":1,"probes":8},
//    "difficulty":null,"trivial":false,"goal":null,
//    "solutions":[["#.",".#"],[".#","#."]],"differing":4,"cells":["??","??"]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

/// With several solutions and a goal that is one of them: the check's two solutions made the
/// goal and one that differs from it (the check's first, or else its second).
void ShowGoalBesideSolution(const TGoalCheck& goal, TPuzzleCheck& check);

/// "no solution", "unique", "N solutions", or "at least N solutions" when the count went past
/// the search's budgets: Verdict (json_writer.h) of the check's count.
std::string VerdictText(const TPuzzleCheck& check);

/// "line logic", "probing" or "search".
std::string DifficultyText(TDifficulty difficulty);

/// One step of line logic: "row 3: runs 4-7; gaps 1, 9-10", cells numbered along the line.
std::string StepText(const TLineStep& step);

/// A grid's rows (`cells` row by row): '#' for a run, '.' for a gap, '?' for a cell that is
/// either.
std::vector<std::string> GridPicture(const std::vector<TCellSet>& cells, int width);

/// How much reasoning the check took, as numbers an author can compare between designs:
/// "4 rounds of line logic", "4 rounds of line logic, then 37 probes in 2 rounds of probing".
std::string EffortText(const TPuzzleCheck& check);

/// Appends the whole report, one line each; with `steps`, line logic's steps at its end; with a
/// goal, whether it is a solution (and, with several, the goal beside a solution that differs
/// from it: ShowGoalBesideSolution). Pictures carry row and column numbers (picture_ruler.h).
void AppendCheckReport(const TPuzzle& puzzle, const TPuzzleCheck& check, bool steps,
                       const TGoalCheck* goal, TSolutionListing& report);

/// The report as one JSON object (without a line end): "solutions" holds the one solution, or two
/// that differ; "differing" and "cells" (the picture above) come with several solutions;
/// "probing" is null when line logic settles the question, and "difficulty" without one solution;
/// with `steps`, "steps" lists each as {"line":"row","number":2,"runs":[3],"gaps":[],
/// "dead_end":false}; "goal" is null without one, else {"solution":true,"rows_off":[],
/// "columns_off":[]}. "line_logic" and "probing" count their "rounds" (and "probes"), and
/// "trivial" says when each line on its own settles the design.
std::string CheckJson(const TPuzzle& puzzle, std::string_view file, const TPuzzleCheck& check,
                      bool steps, const TGoalCheck* goal);
