// The page's way into an author's check of a design: the drawing mode's live verdict, count and
// cells that differ, the same cells on a listing's pictures, and the report of a puzzle file.
// A design comes as a picture (rows of '#' and '.'), read through ReadPuzzleFile as nonolist-cli
// reads a picture file: the puzzle whose solution it is. Built into the same module as
// wasm_entry.cpp; the check worker (check_worker.js) gives the module the functions the reports
// call.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <variant>

#include "puzzle/formats/file_reading.h"
#include "solver/search/solve.h"

// What the check has found so far: "no solution", "unique" or "at least 2 solutions".
EM_JS(void, ReportVerdict, (const char* words), { Module.onVerdict(UTF8ToString(words)); });

// The verdict once the solutions are counted: "N solutions", or "at least N solutions" past the
// search's budgets.
EM_JS(void, ReportCount, (const char* words), { Module.onCount(UTF8ToString(words)); });

// The whole report, one line each (each followed by "\n"), or a file's one message.
EM_JS(void, ReportText, (const char* lines), { Module.onReport(UTF8ToString(lines)); });

namespace {

constexpr std::string_view kDrawingName = "drawing";

std::string CountWords(const TSearchOutcome& count) {
  if (count.found == 0) return "no solution";
  if (count.found == 1 && count.end == TSearchEnd::kComplete) return "unique";
  const std::string solutions = Decimal(count.found) + " solutions";
  return count.end == TSearchEnd::kComplete ? solutions : "at least " + solutions;
}

}  // namespace

/// Checks the puzzle whose solution is the picture (length bytes of '#' and '.' rows): reports
/// the verdict, then the count. With differing_only, stops once the cells that differ are known.
extern "C" void nonolist_check_picture(const char* bytes, int length, int differing_only) {
  auto read = ReadPuzzleFile(std::string_view(bytes, static_cast<std::size_t>(length)),
                             kDrawingName);
  if (const auto* refusal = std::get_if<TFileRefusal>(&read)) {
    ReportText((refusal->text + '\n').c_str());
    return;
  }
  const TPuzzle& puzzle = std::get<TPuzzle>(read);
  const TSearchOutcome few = CountPuzzle(puzzle, TCount(2));
  ReportVerdict(CountWords(few).c_str());
  if (few.found < 2 || differing_only != 0) return;
  ReportCount(CountWords(CountPuzzle(puzzle)).c_str());
}

/// Checks a puzzle file's bytes (length of them, as nonolist-cli reads a FILE called name) and
/// reports the whole check, or the file's one message.
extern "C" void nonolist_check_file(const char* bytes, int length, const char* name, int steps) {
  static_cast<void>(steps);
  auto read = ReadPuzzleFile(std::string_view(bytes, static_cast<std::size_t>(length)), name);
  if (const auto* refusal = std::get_if<TFileRefusal>(&read)) {
    ReportText((refusal->text + '\n').c_str());
    return;
  }
  ReportText((CountWords(CountPuzzle(std::get<TPuzzle>(read))) + '\n').c_str());
}
