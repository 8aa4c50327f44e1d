// --check: an author's report on each puzzle instead of its listing, written part by part as the
// check answers each (solver/analysis/puzzle_check.h), or as one JSON line at its end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/file_output.h"
#include "puzzle/answer_words.h"
#include "puzzle/check_words.h"
#include "solver/analysis/puzzle_check.h"

struct TCheckRequest {
  bool steps = false;              // line logic's steps at the end of the report
  bool json = false;               // one JSON line at the end instead of the text
  std::optional<TCount> counted;   // --max: the count stops there
  std::optional<TGoalCheck> goal;  // the file's goal (CheckGoal), when it gives one
};

/// Checks the puzzle; in text, writes each part of the report as soon as it is known (each one
/// flushed), and nothing with json. `verdict_known`, if any, is called once the verdict is
/// written (a budget that spares the verdict starts then).
TPuzzleCheck WriteCheckParts(const TPuzzle& puzzle, const TCheckRequest& request, TFileOutput& out,
                             const TStopSignal* stop, const std::function<void()>& verdict_known);

/// Ends the report of WriteCheckParts' check: in text, the steps and, when a part was cut short,
/// the line that says why (`stopped_by`, with the budget's `seconds` as given); with json, the
/// whole object naming `file`.
void WriteCheckEnd(const TPuzzle& puzzle, std::string_view file, const TPuzzleCheck& check,
                   const TCheckRequest& request, TStopReason stopped_by, std::string_view seconds,
                   TFileOutput& out);
