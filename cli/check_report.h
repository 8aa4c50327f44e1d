// --check: an author's report on each puzzle instead of its listing.
#pragma once

#include <string_view>

#include "puzzle/listing.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

/// Checks the puzzle and appends its report (with line logic's steps when asked), in English or
/// as one JSON line naming `file`; false, with nothing appended, when the stop signal ended the
/// check.
bool AppendCheck(const TPuzzle& puzzle, std::string_view file, bool steps, bool json,
                 TSolutionListing& listing, const TStopSignal* stop);
