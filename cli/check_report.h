// --check: an author's report on each puzzle instead of its listing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/listing.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

/// Checks the puzzle and appends its report (with line logic's steps when asked, and what the
/// goal is when the file gives one: row by row, true for a run), in English or as one JSON line
/// naming `file`; false, with nothing appended, when the stop signal ended the check.
bool AppendCheck(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                 std::string_view file, bool steps, bool json, TSolutionListing& listing,
                 const TStopSignal* stop);
