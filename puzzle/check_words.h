// The words of an author's check (nonolist-cli --check), in English: the verdict, how far line
// logic and probing get, the cells that differ between solutions, two solutions side by side,
// and line logic's steps. Grids are drawn with '#' for a run cell and '.' for a gap. The same as
// one JSON object on one line, for --format json:
//
//   {"file":"a.non","width":2,"height":2,"verdict":"2 solutions","count":"2","complete":true,
//    "line_logic":{"settled":0,"solves":false,"dead_end":false},
//    "probing":{"settled":0,"solves":false,"dead_end":false},"difficulty":null,
//    "solutions":[["#.",".#"],[".#","#."]],"differing":4,"cells":["??","??"]}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/listing.h"
#include "solver/analysis/puzzle_check.h"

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

/// Appends the whole report, one line each; with `steps`, line logic's steps at its end.
void AppendCheckReport(const TPuzzle& puzzle, const TPuzzleCheck& check, bool steps,
                       TSolutionListing& report);

/// The report as one JSON object (without a line end): "solutions" holds the one solution, or two
/// that differ; "differing" and "cells" (the picture above) come with several solutions;
/// "probing" is null when line logic settles the question, and "difficulty" without one solution;
/// with `steps`, "steps" lists each as {"line":"row","number":2,"runs":[3],"gaps":[],
/// "dead_end":false}.
std::string CheckJson(const TPuzzle& puzzle, std::string_view file, const TPuzzleCheck& check,
                      bool steps);
