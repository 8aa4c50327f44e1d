// The page's way into suggested fixes (solver/repair): for the drawing, which cells to change so
// that its clues have exactly one solution, fewest changes first, each suggestion verified by
// the check before it is reported. Built into the same module as wasm_entry.cpp; the check
// worker (check_worker.js) gives the module the functions the reports call.
#include <emscripten.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/check_words.h"
#include "puzzle/formats/file_reading.h"
#include "solver/repair/suggest_fixes.h"

// A suggestion: `count` cells to change (each row by row from 0), the verdict after the changes
// ("unique", or "N solutions" for the best found when none is unique), the `?` cells left, and
// whether line logic alone solves the changed clues.
EM_JS(void, ReportSuggestion,
      (const int* cells, int count, const char* verdict, int open, int line_logic), {
        Module.onSuggestion(Array.from(HEAP32.subarray(cells >> 2, (cells >> 2) + count)),
                            UTF8ToString(verdict), open, line_logic != 0);
      });

// The search is over: the drawing's own `?` cells, whether some suggestion (or the drawing) is
// solved by line logic alone, and whether the budget ended the search.
EM_JS(void, ReportSuggestionsEnd, (int open_before, int line_logic_found, int out_of_time),
      { Module.onSuggestionsEnd(open_before, line_logic_found != 0, out_of_time != 0); });

/// Suggests changes of the drawing (length bytes of '#' and '.' rows, read as nonolist-cli reads
/// a picture file), searching for at most budget_ms.
extern "C" void nonolist_suggest(const char* bytes, int length, int budget_ms) {
  auto read =
      ReadPuzzleFileAndGoal(std::string_view(bytes, static_cast<std::size_t>(length)), "drawing");
  const auto* file = std::get_if<TPuzzleFile>(&read);
  if (file == nullptr || !file->goal) {
    ReportSuggestionsEnd(0, 0, 0);
    return;
  }
  TDesign design{file->puzzle.width, file->puzzle.height, {}};
  for (bool run : *file->goal) design.cells.push_back(run ? kMayBeRun : kMayBeGap);
  TRepairBudget budget;
  budget.time = std::chrono::milliseconds(budget_ms);
  const std::optional<TRepair> repair = SuggestFixes(design, budget);
  if (!repair) return;
  for (const TSuggestion& suggestion : repair->suggestions) {
    const std::vector<int> cells(suggestion.changes.begin(), suggestion.changes.end());
    ReportSuggestion(cells.data(), static_cast<int>(cells.size()),
                     VerdictText(suggestion.check).c_str(), static_cast<int>(suggestion.open),
                     suggestion.LineLogic() ? 1 : 0);
  }
  ReportSuggestionsEnd(static_cast<int>(repair->open_before), repair->line_logic_found ? 1 : 0,
                       repair->out_of_time ? 1 : 0);
}
