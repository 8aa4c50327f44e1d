// --check: an author's report on each puzzle instead of its listing.
#pragma once

#include "puzzle/listing.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

/// Checks the puzzle and appends its report (with line logic's steps when asked); false, with
/// nothing appended, when the stop signal ended the check.
bool AppendCheck(const TPuzzle& puzzle, bool steps, TSolutionListing& listing,
                 const TStopSignal* stop);
