// The page's way into an author's check of a design (solver/analysis, in the words of
// puzzle/check_words): the drawing mode's live verdict, cells that differ and count; the same
// cells on a listing's pictures; and the report of a puzzle file, as nonolist-cli --check writes
// it. A design comes as a picture (rows of '#' and '.'), read through ReadPuzzleFile as
// nonolist-cli reads a picture file: the puzzle whose solution it is. What the check finds is
// reported as it is found, so that the verdict and the cells that differ show while the count,
// which may take long, goes on. Built into the same module as wasm_entry.cpp; the check worker
// (check_worker.js) gives the module the functions the reports call.
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/check_words.h"
#include "puzzle/formats/file_reading.h"
#include "puzzle/listing.h"
#include "solver/analysis/puzzle_check.h"

// The verdict, before the count: "no solution", "unique" or "at least 2 solutions"; and the
// difficulty of a unique one ("line logic", "probing" or "search"; "" for none).
EM_JS(void, ReportVerdict, (const char* words, const char* difficulty),
      { Module.onVerdict(UTF8ToString(words), UTF8ToString(difficulty)); });

// With several solutions, the cells that differ between them: `width` x `height` cells packed
// row by row a bit a cell (1 for a cell that differs), as wasm_entry.cpp packs a solution.
EM_JS(void, ReportDiffering,
      (const unsigned char* bits, int bytes, int differing, int width, int height),
      { Module.onDiffering(HEAPU8.subarray(bits, bits + bytes), differing, width, height); });

// The verdict once the solutions are counted: "N solutions", or "at least N solutions" past the
// search's budgets.
EM_JS(void, ReportCount, (const char* words), { Module.onCount(UTF8ToString(words)); });

// A part of the report as soon as it is known, in nonolist-cli --check's order and words: the
// size, the verdict, line logic and probing, the cells that differ, the count (each line
// followed by "\n").
EM_JS(void, ReportPart, (const char* lines), { Module.onPart(UTF8ToString(lines)); });

// The whole report, one line each (each followed by "\n"), or a file's one message.
EM_JS(void, ReportText, (const char* lines), { Module.onReport(UTF8ToString(lines)); });

namespace {

constexpr std::string_view kDrawingName = "drawing";
constexpr std::string_view kSeveralWords = "at least 2 solutions";

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Reports what the check finds as it goes; with `stop_after_cells`, raises that signal once the
// cells that differ are reported, which ends the check before the count.
class TReportingProgress final : public TCheckProgress {
 public:
  TReportingProgress(const TPuzzle& puzzle, const TGoalCheck* goal, TStopSignal* stop_after_cells)
      : puzzle_(puzzle), goal_(goal), stop_after_cells_(stop_after_cells) {}

  void VerdictKnown(const TPuzzleCheck& check) override {
    TLineList part;
    AppendCheckVerdict(check, part, goal_);
    ReportPart(Joined(part.lines).c_str());
  }

  // The page shows the verdict with a unique solution's difficulty, so it is told once line
  // logic and probing are known too.
  void LogicKnown(const TPuzzleCheck& check) override {
    TLineList part;
    AppendCheckLogic(check, part);
    ReportPart(Joined(part.lines).c_str());
    const std::string words =
        check.verdict == TVerdict::kSeveral ? std::string(kSeveralWords) : VerdictText(check);
    const std::string difficulty = check.difficulty ? DifficultyText(*check.difficulty) : "";
    ReportVerdict(words.c_str(), difficulty.c_str());
  }

  void CellsKnown(const TPuzzleCheck& check) override {
    TLineList part;
    AppendCheckCells(puzzle_, check, part, goal_);
    ReportPart(Joined(part.lines).c_str());
    const std::vector<TCellSet>& cells = check.agreement->cells;
    std::vector<unsigned char> bits((cells.size() + 7) / 8, 0);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
      if (cells[cell] == kUnknown) bits[cell / 8] |= static_cast<unsigned char>(1u << (cell % 8));
    }
    ReportDiffering(bits.data(), static_cast<int>(bits.size()),
                    static_cast<int>(check.agreement->differing), puzzle_.width, puzzle_.height);
    if (stop_after_cells_ != nullptr) stop_after_cells_->Request();
  }

 private:
  const TPuzzle& puzzle_;
  const TGoalCheck* goal_;  // the file's goal held against its clues, or null
  TStopSignal* stop_after_cells_;
};

// Checks the puzzle read, reporting as it goes, then the count and the whole report; a file that
// cannot be read gets its one message.
void Check(const std::variant<TPuzzleFile, TFileRefusal>& read, bool steps, bool differing_only) {
  if (const auto* refusal = std::get_if<TFileRefusal>(&read)) {
    ReportText(Joined({refusal->text}).c_str());
    return;
  }
  const TPuzzle& puzzle = std::get<TPuzzleFile>(read).puzzle;
  const std::optional<std::vector<bool>>& goal = std::get<TPuzzleFile>(read).goal;
  TLineList heading;
  AppendCheckHeading(puzzle, heading);
  ReportPart(Joined(heading.lines).c_str());
  // The goal (a picture's own, a .non file's goal line), as nonolist-cli --check shows it.
  std::optional<TGoalCheck> goal_check;
  if (goal) goal_check = CheckGoal(puzzle, *goal);
  TStopSignal stop;
  TReportingProgress progress(puzzle, goal_check ? &*goal_check : nullptr,
                              differing_only ? &stop : nullptr);
  const TPuzzleCheck check = CheckPuzzle(puzzle, steps, &stop, &progress);
  if (check.unanswered != TCheckPart::kNone) return;  // stopped once the cells were known
  if (check.verdict == TVerdict::kSeveral) ReportCount(VerdictText(check).c_str());
  TLineList report;
  AppendCheckReport(puzzle, check, steps, report, goal_check ? &*goal_check : nullptr);
  ReportText(Joined(report.lines).c_str());
}

}  // namespace

/// Checks the puzzle whose solution is the picture (length bytes of '#' and '.' rows). With
/// differing_only, ends once the cells that differ are known (for a listing's pictures).
/// Messages are in the language of the browser's tag `language`; English when it is null.
extern "C" void nonolist_check_picture(const char* bytes, int length, int differing_only,
                                       const char* language) {
  Check(ReadPuzzleFileAndGoal(std::string_view(bytes, static_cast<std::size_t>(length)),
                              kDrawingName, LanguageOfTag(language)),
        false, differing_only != 0);
}

/// Checks a puzzle file's bytes (length of them, as nonolist-cli reads a FILE called name), with
/// line logic's steps in the report when asked (--check --steps).
/// Messages are in the language of the browser's tag `language`; English when it is null.
extern "C" void nonolist_check_file(const char* bytes, int length, const char* name, int steps,
                                    const char* language) {
  Check(ReadPuzzleFileAndGoal(std::string_view(bytes, static_cast<std::size_t>(length)), name,
                              LanguageOfTag(language)),
        steps != 0, false);
}
