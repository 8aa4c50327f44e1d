// The words of suggested fixes (nonolist-cli --suggest), in English: where the design came from,
// how loose it is, and each suggestion drawn with its changed cells marked ('+' a cell turned to
// a run, '-' one turned to a gap, '#' and '.' the others) and what it does. The same as one JSON
// object on one line, for --format json:
//
//   {"file":"a.non","width":5,"height":5,"design":"goal","open":4,"line_logic":false,
//    "suggestions":[{"flip":[[2,3]],"solutions":1,"open":0,"line_logic":true,
//                    "picture":["..#..", ...]}],"line_logic_found":true,"out_of_time":false}
//
// Rows and columns are counted from 1; suggestions come best first.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "puzzle/listing.h"
#include "solver/repair/suggest_fixes.h"

// Where the design came from.
enum class TDesignSource {
  kGoal,          // the file's own picture: a picture file, a .non file's goal line
  kFirstSolution  // the first solution of the file's clues
};

/// Appends the report on the repair of `design`; `fits` tells whether the design is a solution
/// of the file's own clues (a goal need not be), and `budget` is the time the search had.
void AppendSuggestionReport(const TDesign& design, TDesignSource source, bool fits,
                            const TRepair& repair, std::chrono::milliseconds budget,
                            TSolutionListing& report);

/// The report as one JSON object (without a line end), naming `file`.
std::string SuggestionJson(std::string_view file, const TDesign& design, TDesignSource source,
                           bool fits, const TRepair& repair);
