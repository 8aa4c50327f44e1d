#include "cli/run.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

#include "cli/check_report.h"
#include "cli/file_output.h"
#include "cli/options.h"
#include "cli/ordered_output.h"
#include "cli/write_all.h"
#include "puzzle/formats/file_reading.h"
#include "puzzle/formats/non_writer.h"
#include "puzzle/formats/puzzle_notes.h"
#include "puzzle/grid_words.h"
#include "puzzle/json_writer.h"
#include "puzzle/listing_words.h"
#include "puzzle/printable.h"

namespace {

const std::string kProgram = "nonolist-cli";

// Writes one whole line to a stream, by size.
void WriteLine(std::FILE* stream, const std::string& text) {
  std::string line;
  line.reserve(text.size() + 1);
  line += text;
  line += '\n';
  WriteAll(stream, line);
}

// "nonolist-cli: " and a file's message (FileMessage).
std::string Report(const std::string& text) {
  return kProgram + ": " + text;
}

int ReportWriteFailure(std::FILE* err, int error) {
  WriteLine(err, kProgram + ": cannot write to standard output: " + std::strerror(error));
  return kExitWriteFailed;
}

int ReportInterrupted(std::FILE* err) {
  WriteLine(err, kProgram + ": interrupted");
  return kExitInterrupted;
}

// The name a file goes by in headers and messages.
std::string FileName(const std::string& name) {
  return name == kStandardInputName ? "standard input" : name;
}

// The same, safe to print.
std::string ShownName(const std::string& name) {
  return Printable(FileName(name));
}

// The processors this process may run on: the default number of jobs.
int Cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

// A count as --count prints it: exact, or "at least N" when the search stopped at --max.
std::string CountText(const TSearchOutcome& outcome) {
  if (outcome.end == TSearchEnd::kReachedMax) return "at least " + Decimal(outcome.found);
  return Decimal(outcome.found);
}

using TInput = std::variant<std::string, TReadFailure>;

// One run over its files: each file read, solved and written by one of the jobs.
class TRun {
 public:
  TRun(const TOptions& options, std::vector<std::string> files, const TInputReader& read,
       std::optional<TInput> standard_input, TOrderedOutput& output, const TStopSignal& stop,
       TLanguage language)
      : options_(options),
        files_(std::move(files)),
        read_(read),
        standard_input_(std::move(standard_input)),
        output_(output),
        stop_(stop),
        language_(language) {}

  // Takes the next file not yet taken until there are none.
  void Work() {
    for (std::size_t file; (file = next_file_++) < files_.size();) {
      const bool started = !stop_.Requested() && output_.WaitToStart(file);
      const bool whole = started && Solve(file);
      if (!whole) interrupted_ = true;
      output_.Finish(file, !whole);
    }
  }

  bool AllRead() const { return all_read_; }
  bool Interrupted() const { return interrupted_; }

 private:
  // Reads and checks the file; nothing when it is bad, after saying why. Its notes (title,
  // author, copyright, licence) go to `notes` when it is given.
  std::optional<TPuzzle> Load(const std::string& name, TFileOutput& out,
                              std::vector<std::string>* notes = nullptr) {
    TInput content = name == kStandardInputName ? *standard_input_ : read_(name);
    if (const auto* failure = std::get_if<TReadFailure>(&content)) {
      out.Message(Report(FileMessage(
          FileName(name),
          {0, {"cannot read the file: " + failure->reason, "无法读取文件：" + failure->reason}},
          language_)));
      return std::nullopt;
    }
    auto parsed = ReadPuzzleFile(std::get<std::string>(content), FileName(name), language_);
    if (const auto* refusal = std::get_if<TFileRefusal>(&parsed)) {
      out.Message(Report(refusal->text));
      return std::nullopt;
    }
    if (notes != nullptr) *notes = PuzzleNotes(std::get<std::string>(content));
    return std::get<TPuzzle>(std::move(parsed));
  }

  // Writes the file's output; false when it was cut short by the stop signal.
  bool Solve(std::size_t file) {
    const std::string& name = files_[file];
    TFileOutput out(output_, file);
    std::vector<std::string> notes;
    std::optional<TPuzzle> puzzle = Load(name, out, options_.to_non ? &notes : nullptr);
    if (stop_.Requested()) {
      out.Flush();
      return false;
    }
    if (!puzzle) {
      all_read_ = false;
      out.Flush();
      return true;
    }
    const bool several = files_.size() > 1;
    TSearchOutcome outcome;
    if (options_.to_non) {
      if (several) out.Header("==> " + ShownName(name) + " <==");
      for (const std::string& line : NonLines(*puzzle, notes)) out.Append(line);
    } else if (options_.check) {
      const bool json = options_.format == TOutputFormat::kJson;
      if (several && !json) out.Header("==> " + ShownName(name) + " <==");
      if (!AppendCheck(*puzzle, FileName(name), options_.steps, json, out, &stop_))
        outcome.end = TSearchEnd::kStopped;
    } else if (options_.format == TOutputFormat::kJson) {
      outcome = options_.count
                    ? CountPuzzleAsJson(*puzzle, FileName(name), out, options_.max, &stop_)
                    : ListPuzzleAsJson(*puzzle, FileName(name), out,
                                       TSearchLimits{options_.max, options_.max}, &stop_);
    } else if (options_.count) {
      outcome = CountPuzzle(*puzzle, options_.max, &stop_);
      if (outcome.end != TSearchEnd::kStopped) {
        const std::string count = CountText(outcome);
        out.Append(several ? ShownName(name) + ": " + count : count);
      }
    } else {
      // Like head: a header over each listing when there are several.
      if (several) out.Header("==> " + ShownName(name) + " <==");
      const TListingWords& words =
          options_.format == TOutputFormat::kGrid ? kGridWords : kListingWords;
      outcome = ListPuzzle(*puzzle, out, TSearchLimits{options_.max, options_.max}, &stop_, words);
    }
    out.Flush();
    return outcome.end != TSearchEnd::kStopped;
  }

  const TOptions& options_;
  const std::vector<std::string> files_;
  const TInputReader& read_;
  const std::optional<TInput> standard_input_;
  TOrderedOutput& output_;
  const TStopSignal& stop_;
  const TLanguage language_;  // of the messages
  std::atomic<std::size_t> next_file_ = 0;
  std::atomic<bool> all_read_ = true;
  std::atomic<bool> interrupted_ = false;
};

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const TInputReader& read, std::FILE* out,
                   std::FILE* err, const TStopSignal* stop, TLanguage language) {
  auto parsed = ParseOptions(args);
  if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
    WriteLine(err, kProgram + ": " + usage->message);
    WriteLine(err, "Try '" + kProgram + " --help' for more information.");
    return kExitBadInput;
  }
  const TOptions& options = std::get<TOptions>(parsed);
  if (options.help || options.version) {
    std::string text = options.help ? HelpText() : VersionText();
    bool written = WriteAll(out, text) && std::fflush(out) == 0;
    return written ? kExitSolved : ReportWriteFailure(err, errno);
  }

  std::vector<std::string> files = options.files;
  if (files.empty()) files.emplace_back(kStandardInputName);
  // Standard input is read once, before any job starts: naming it again gives the same puzzle.
  std::optional<TInput> standard_input;
  if (std::find(files.begin(), files.end(), kStandardInputName) != files.end())
    standard_input = read(std::string(kStandardInputName));
  // Every job stops on Ctrl-C, and when standard output fails.
  TStopSignal halt(stop);
  if (halt.Requested()) return ReportInterrupted(err);

  const std::size_t jobs =
      std::min(files.size(), static_cast<std::size_t>(options.jobs.value_or(Cores())));
  TOrderedOutput output(out, err, files.size(), 2 * jobs, halt);
  TRun run(options, std::move(files), read, std::move(standard_input), output, halt, language);
  {
    std::vector<std::jthread> helpers;
    for (std::size_t job = 1; job < jobs; ++job) helpers.emplace_back([&run] { run.Work(); });
    run.Work();
  }
  if (int error = output.WriteError()) return ReportWriteFailure(err, error);
  if (run.Interrupted()) return ReportInterrupted(err);
  return run.AllRead() ? kExitSolved : kExitBadInput;
}
