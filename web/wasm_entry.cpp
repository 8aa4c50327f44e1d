// The web page's way into the core: C functions that take a puzzle file's bytes, read as
// nonolist-cli reads a file (ReadPuzzleFile: the same checks, messages and lines), or the
// page's boxes, read as the window reads its boxes; and report the listing back as the search
// goes, so that the page shows the first solutions at once, how many there are at least while a
// long count goes on, and the lines that end the listing when it is done. Built with emscripten
// (see web/CMakeLists.txt); the worker (solver_worker.js) gives the module the functions the
// reports call.
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "puzzle/formats/file_reading.h"
#include "puzzle/formats/puzzle_text.h"
#include "puzzle/listing.h"
#include "puzzle/listing_words.h"

// The puzzle a file holds, for the page's boxes: its size and its clues, rows then columns, each
// as its run lengths joined by commas ("0" for none), one a line; and the picture its author
// intended when the file gives one (a goal line, a picture file's cells), row by row with '1' a
// run cell, or "".
EM_JS(void, ReportPuzzle, (int width, int height, const char* clues, const char* goal),
      { Module.onPuzzle(width, height, UTF8ToString(clues), UTF8ToString(goal)); });

// Solutions in the listing's order, each `width` x `height` cells packed row by row, cell 1 of
// row 1 first, one bit a cell (1 for a run cell), starting on a byte of its own.
EM_JS(void, ReportSolutions,
      (const unsigned char* bits, int bytes, int count, int width, int height),
      { Module.onSolutions(HEAPU8.subarray(bits, bits + bytes), count, width, height); });

// A count goes on past the listing: there are at least this many solutions (decimal).
EM_JS(void, ReportCounting, (const char* at_least), { Module.onCounting(UTF8ToString(at_least)); });

// The listing is done: the lines that end it (each line followed by "\n"), or with `refused`
// the message of input that cannot be solved.
EM_JS(void, ReportEnd, (const char* lines, int refused),
      { Module.onEnd(UTF8ToString(lines), refused != 0); });

namespace {

// Reports made at most this often, so that the page's thread is not flooded with messages.
constexpr double kReportIntervalMs = 50;

// Packs the solutions it takes and hands them on in batches, and passes on what a count tells of
// its progress; both no more often than kReportIntervalMs.
class TReportingSink final : public TSolutionSink {
 public:
  TReportingSink(int width, int height)
      : width_(width),
        height_(height),
        bytes_per_grid_((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 7) /
                        8),
        last_report_(emscripten_get_now()) {}

  bool Take(const TGrid& grid) override {
    const std::size_t start = bits_.size();
    bits_.resize(start + bytes_per_grid_, 0);
    std::size_t cell = 0;
    for (int r = 1; r <= height_; ++r) {
      for (int c = 1; c <= width_; ++c, ++cell) {
        if (grid.IsRun(r, c))
          bits_[start + cell / 8] |= static_cast<unsigned char>(1u << (cell % 8));
      }
    }
    ++unreported_;
    if (Due()) Flush();
    return true;
  }

  void CountedSoFar(const TCount& solutions) override {
    if (solutions > at_least_ && Due()) Counting(solutions);
  }

  // Tells the page there are at least `solutions`, now.
  void Counting(const TCount& solutions) {
    at_least_ = solutions;
    ReportCounting(Decimal(at_least_).c_str());
    last_report_ = emscripten_get_now();
  }

  // Hands on the solutions taken since the last report.
  void Flush() {
    if (unreported_ > 0) {
      ReportSolutions(bits_.data(), static_cast<int>(bits_.size()), unreported_, width_, height_);
    }
    bits_.clear();
    unreported_ = 0;
    last_report_ = emscripten_get_now();
  }

 private:
  bool Due() const { return emscripten_get_now() - last_report_ >= kReportIntervalMs; }

  int width_;
  int height_;
  std::size_t bytes_per_grid_;
  std::vector<unsigned char> bits_;
  int unreported_ = 0;
  TCount at_least_ = 0;  // the most solutions told of
  double last_report_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// A clue as a .non clue line: "1,2,1", or "0" for an empty line.
std::string ClueText(const TRuns& runs) {
  std::string text;
  for (int length : runs) text += (text.empty() ? "" : ",") + std::to_string(length);
  return text.empty() ? "0" : text;
}

std::vector<std::string> ClueTexts(const TPuzzle& puzzle) {
  std::vector<std::string> clues;
  for (const TRuns& runs : puzzle.rows) clues.push_back(ClueText(runs));
  for (const TRuns& runs : puzzle.columns) clues.push_back(ClueText(runs));
  return clues;
}

// The puzzle in a file's bytes, or the message to show instead, as nonolist-cli words it (with
// the file's name and the line at fault); the puzzle must also fit the page's boxes, at most
// largest_side a side.
std::variant<TPuzzleFile, std::string> FilePuzzle(std::string_view bytes, std::string_view name,
                                                  int largest_side, TLanguage language) {
  auto read = ReadPuzzleFileAndGoal(bytes, name, language);
  if (const auto* refusal = std::get_if<TFileRefusal>(&read)) return refusal->text;
  TPuzzleFile& file = std::get<TPuzzleFile>(read);
  if (file.puzzle.width > largest_side || file.puzzle.height > largest_side) {
    const std::string side = std::to_string(largest_side);
    const std::string size =
        std::to_string(file.puzzle.width) + " x " + std::to_string(file.puzzle.height);
    return FileMessage(name,
                       {0,
                        {"the page takes puzzles up to " + side + " x " + side +
                             ", and this one is " + size + "; nonolist-cli solves it",
                         "本页只解至多" + side + " x " + side + "的谜题，这个是" + size +
                             "；请用nonolist-cli求解"}},
                       language);
  }
  return std::move(file);
}

std::string GoalText(const std::optional<std::vector<bool>>& goal) {
  std::string text;
  if (goal) {
    for (bool run : *goal) text += run ? '1' : '0';
  }
  return text;
}

// The puzzle the boxes' texts give (rows, then columns, one a line), read as the window reads
// its boxes at any size; or the one message of the first refused clue, as the window shows it.
std::variant<TPuzzle, std::string> BoxPuzzle(std::string_view texts, int width, int height,
                                             TLanguage language) {
  TPuzzleText text{width, height, {}, {}};
  for (std::string_view box : SplitLines(texts)) {
    text.clues.emplace_back(box);
    text.lines.push_back(static_cast<int>(text.clues.size()));  // box k on line k
  }
  text.clues.resize(static_cast<std::size_t>(width + height));
  text.lines.resize(text.clues.size());
  auto read = ReadPuzzleText(text);
  if (const auto* fault = std::get_if<TInputError>(&read)) return fault->message.In(language);
  return std::get<TPuzzle>(std::move(read));
}

// Reports the listing of the puzzle, or the message that takes its place.
void Solve(const std::variant<TPuzzle, std::string>& read, int listed_limit) {
  if (const auto* message = std::get_if<std::string>(&read)) {
    ReportEnd(Joined({*message}).c_str(), 1);
    return;
  }
  const TPuzzle& puzzle = std::get<TPuzzle>(read);
  TReportingSink sink(puzzle.width, puzzle.height);
  // The listing first, finding one solution past it to know whether there are more; only then
  // the count, which may take long or not end at all.
  const TCount listed(listed_limit < 0 ? 0 : listed_limit);
  TSearchOutcome outcome = SolvePuzzle(puzzle, sink, TSearchLimits{listed, listed + 1});
  sink.Flush();
  if (outcome.end == TSearchEnd::kReachedMax) {
    sink.Counting(outcome.found);
    const TSearchOutcome count = SolvePuzzle(puzzle, sink, TSearchLimits{TCount(0), std::nullopt});
    outcome.found = count.found;
    outcome.end = count.end;
  }
  TLineList end;
  AppendListingEnd(end, outcome);
  ReportEnd(Joined(end.lines).c_str(), 0);
}

}  // namespace

// Each entry reports what the listing box shows: the first listed_limit solutions as they are
// found; then, when there are more, how many at least while they are counted; then the lines
// that end the listing as the window's (how many were left out, the closing line). A puzzle
// that cannot be solved gets its one message instead.

/// The most bytes a puzzle file may hold (kLargestPuzzleFile): the page reads no more of a file
/// than one byte past it, as nonolist-cli does.
extern "C" double nonolist_largest_file() {
  return static_cast<double>(kLargestPuzzleFile);
}

/// Solves a puzzle file's bytes (length of them, as nonolist-cli reads a FILE called name), and
/// reports its puzzle first, for the page's boxes. Messages are in the language of the browser's
/// tag `language` ("zh-CN"); English when it is null (not passed) or empty.
extern "C" void nonolist_solve_file(const char* bytes, int length, const char* name,
                                    int largest_side, int listed_limit, const char* language) {
  auto read = FilePuzzle(std::string_view(bytes, static_cast<std::size_t>(length)), name,
                         largest_side, LanguageOfTag(language));
  if (const auto* message = std::get_if<std::string>(&read)) {
    Solve(*message, listed_limit);
    return;
  }
  const TPuzzleFile& file = std::get<TPuzzleFile>(read);
  ReportPuzzle(file.puzzle.width, file.puzzle.height, Joined(ClueTexts(file.puzzle)).c_str(),
               GoalText(file.goal).c_str());
  Solve(file.puzzle, listed_limit);
}

/// Solves the page's width + height boxes, given as their texts one a line (length bytes), with
/// messages in the language of the tag `language`, as nonolist_solve_file.
extern "C" void nonolist_solve_boxes(const char* texts, int length, int width, int height,
                                     int listed_limit, const char* language) {
  Solve(BoxPuzzle(std::string_view(texts, static_cast<std::size_t>(length)), width, height,
                  LanguageOfTag(language)),
        listed_limit);
}
