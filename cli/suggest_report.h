// --suggest: the changes of cells that would make each puzzle's design unique, instead of its
// listing.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/listing.h"
#include "solver/repair/starting_design.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

// The time it takes with --timeout 0 (no limit): a day.
inline constexpr std::chrono::milliseconds kNoSuggestLimit{24LL * 3600 * 1000};

/// Suggests fixes for the design of the puzzle, its goal when the file gives one (row by row,
/// true for a run), else its first solution, and appends the report, in English or as one JSON
/// line naming `file`; false, with nothing appended, when the stop signal ended the search.
bool AppendSuggestions(const TPuzzle& puzzle, const std::optional<std::vector<bool>>& goal,
                       std::string_view file, bool json, std::chrono::milliseconds budget,
                       TSolutionListing& listing, const TStopSignal* stop);
