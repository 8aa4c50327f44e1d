#include "cli/run.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "cli/check_report.h"
#include "cli/file_output.h"
#include "cli/listing_thread.h"
#include "cli/options.h"
#include "cli/ordered_output.h"
#include "cli/progress_line.h"
#include "cli/suggest_report.h"
#include "cli/tally.h"
#include "cli/write_all.h"
#include "puzzle/answer_words.h"
#include "puzzle/clue_sheet_svg.h"
#include "puzzle/formats/file_reading.h"
#include "puzzle/formats/non_writer.h"
#include "puzzle/formats/puzzle_notes.h"
#include "puzzle/grid_words.h"
#include "puzzle/json_writer.h"
#include "puzzle/listing_words.h"
#include "puzzle/printable.h"
#include "solver/values/stop_timer.h"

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

int ReportInterrupted(std::FILE* err, TLanguage language) {
  WriteLine(err, Report(kInterruptedMessage.In(language)));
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

// A count as --count prints it: exact, or "at least N" when the search stopped at --max, at its
// budget or at Ctrl-C.
std::string CountText(const TSearchOutcome& outcome) {
  if (outcome.end == TSearchEnd::kComplete) return Decimal(outcome.found);
  return AtLeastText(outcome.found);
}

using TInput = std::variant<std::string, TReadFailure>;

// How one file ended.
enum class TFileEnd {
  kWhole,        // its answer is whole, or it could not be read
  kTimedOut,     // its budget ended the answer
  kInterrupted,  // Ctrl-C ended the answer
  kNotStarted    // Ctrl-C came before it was read
};

// One run over its files: each file read, solved and written by one of the jobs.
class TRun {
 public:
  TRun(const TOptions& options, std::vector<std::string> files, const TInputReader& read,
       std::optional<TInput> standard_input, TOrderedOutput& output, const TStopSignal& stop,
       TTally& tally, TLanguage language, bool threaded_listing)
      : options_(options),
        files_(std::move(files)),
        read_(read),
        standard_input_(std::move(standard_input)),
        output_(output),
        stop_(stop),
        language_(language),
        tally_(tally),
        ends_(files_.size(), TFileEnd::kWhole),
        threaded_listing_(threaded_listing) {}

  // Takes the next file not yet taken until there are none.
  void Work(std::size_t job) {
    for (std::size_t file; (file = next_file_++) < files_.size();) {
      // A file is begun once it is read: Ctrl-C then ends it with what it has found.
      const bool started = !stop_.Requested() && output_.WaitToStart(file) && !stop_.Requested();
      TFileOutput out(output_, file);
      ends_[file] = started ? Solve(file, job, out) : TFileEnd::kNotStarted;
      if (ends_[file] == TFileEnd::kNotStarted && options_.format == TOutputFormat::kJson) {
        out.Write(JsonNotStartedLine(FileName(files_[file])));
      }
      out.Flush();
      output_.Finish(file, false);
    }
  }

  bool AllRead() const { return all_read_; }
  const std::string& File(std::size_t file) const { return files_[file]; }
  // How each file ended, in the order of the files.
  const std::vector<TFileEnd>& Ends() const { return ends_; }

 private:
  // Reads and checks the file; nothing when it is bad, after saying why. Its notes (title,
  // author, copyright, licence) go to `notes` when it is given.
  std::optional<TPuzzleFile> Load(const std::string& name, TFileOutput& out,
                                  std::vector<std::string>* notes = nullptr) {
    TInput content = name == kStandardInputName ? *standard_input_ : read_(name);
    const bool json = options_.format == TOutputFormat::kJson;
    if (const auto* failure = std::get_if<TReadFailure>(&content)) {
      const TInputError fault{
          0, {"cannot read the file: " + failure->reason, "无法读取文件：" + failure->reason}};
      if (json) out.Write(JsonErrorLine(FileName(name), fault.line, fault.message.In(language_)));
      out.Message(Report(FileMessage(FileName(name), fault, language_)));
      return std::nullopt;
    }
    auto parsed = ReadPuzzleFileAndGoal(std::get<std::string>(content), FileName(name), language_);
    if (const auto* refusal = std::get_if<TFileRefusal>(&parsed)) {
      if (json)
        out.Write(JsonErrorLine(FileName(name), refusal->fault.line,
                                refusal->fault.message.In(language_)));
      out.Message(Report(refusal->text));
      return std::nullopt;
    }
    if (notes != nullptr) *notes = PuzzleNotes(std::get<std::string>(content));
    return std::get<TPuzzleFile>(std::move(parsed));
  }

  // Writes the file's output, as far as it gets before its budget or Ctrl-C.
  TFileEnd Solve(std::size_t file, std::size_t job, TFileOutput& out) {
    const std::string& name = files_[file];
    std::vector<std::string> notes;
    std::optional<TPuzzleFile> file_read = Load(name, out, options_.to_non ? &notes : nullptr);
    if (!file_read) {
      all_read_ = false;
      tally_.FileDone(job, 0);
      return TFileEnd::kWhole;
    }
    const TPuzzle* puzzle = &file_read->puzzle;
    // The file's own reasons to stop beside Ctrl-C: its time budget.
    TStopSignal stop(&stop_);
    TStopTimer budget(stop);
    const bool timed = options_.timeout && *options_.timeout > 0;
    if (timed) budget.Start(*options_.timeout);
    const std::string seconds = timed ? options_.timeout_text : std::string(kCheckBudgetText);
    const auto stopped_by = [&] {
      return stop_.Requested() ? TStopReason::kInterrupt : TStopReason::kTimeout;
    };

    const bool several = files_.size() > 1;
    const bool json = options_.format == TOutputFormat::kJson;
    TSearchOutcome outcome;
    bool cut_short = false;
    if (options_.to_non) {
      if (several) out.Header("==> " + ShownName(name) + " <==");
      for (const std::string& line : NonLines(*puzzle, notes)) out.Append(line);
    } else if (options_.format == TOutputFormat::kSvg) {
      out.AppendLines(ClueSheetSvg(*puzzle, file_read->title));
    } else if (options_.suggest) {
      if (several && !json) out.Header("==> " + ShownName(name) + " <==");
      // The search keeps to its budget itself and says what the time cut short; only Ctrl-C
      // stops it without a report.
      const std::chrono::milliseconds search_budget =
          !options_.timeout ? kSuggestBudget
          : timed ? std::chrono::milliseconds(static_cast<long long>(*options_.timeout * 1000))
                  : kNoSuggestLimit;
      cut_short = !AppendSuggestions(*puzzle, file_read->goal, FileName(name), json, search_budget,
                                     out, &stop_);
    } else if (options_.check) {
      if (several && !json) out.Header("==> " + ShownName(name) + " <==");
      TCheckRequest request{options_.steps, json, options_.max, std::nullopt};
      if (file_read->goal) request.goal = CheckGoal(*puzzle, *file_read->goal);
      // Without --timeout, the parts after the verdict have a budget of their own.
      const std::function<void()> verdict_known = [&] {
        if (!options_.timeout) budget.Start(kCheckBudget);
      };
      const TPuzzleCheck check = WriteCheckParts(*puzzle, request, out, &stop, verdict_known);
      cut_short = check.unanswered != TCheckPart::kNone;
      WriteCheckEnd(*puzzle, FileName(name), check, request, stopped_by(), seconds, out);
      if (check.verdict == TVerdict::kSeveral) outcome.found = check.count.found;
      if (check.verdict == TVerdict::kUnique) outcome.found = 1;
    } else if (json) {
      // The reason to stop is asked once the search has ended.
      TJsonWriter writer(out, FileName(name), *puzzle, !options_.count);
      outcome = SolvePuzzle(*puzzle, writer,
                            TSearchLimits{options_.count ? TCount{0} : options_.max, options_.max},
                            &stop);
      writer.Finish(outcome, stopped_by());
      cut_short = outcome.end == TSearchEnd::kStopped;
    } else if (options_.count) {
      TTalliedSink counter(nullptr, tally_, job);
      outcome = SolvePuzzle(*puzzle, counter, TSearchLimits{TCount{0}, options_.max}, &stop);
      cut_short = outcome.end == TSearchEnd::kStopped;
      const std::string count = CountText(outcome);
      out.Append(several ? ShownName(name) + ": " + count : count);
    } else {
      // Like head: a header over each listing when there are several.
      if (several) out.Header("==> " + ShownName(name) + " <==");
      const TListingWords& words =
          options_.format == TOutputFormat::kGrid ? kGridWords : kListingWords;
      TListingWriter writer(out, 1, words);
      // A long listing is written on a thread of its own where a core is left for it; else
      // each solution goes straight to the writer. Told to the tally only when a progress line
      // shows it: a long listing is millions of solutions, and each costs a call more.
      TListingThread written(writer);
      TSolutionSink& written_or_not =
          threaded_listing_ ? static_cast<TSolutionSink&>(written) : writer;
      TTalliedSink tallied(&written_or_not, tally_, job);
      TSolutionSink& listing =
          tally_.Shown() ? static_cast<TSolutionSink&>(tallied) : written_or_not;
      outcome = SolvePuzzle(*puzzle, listing, TSearchLimits{options_.max, options_.max}, &stop);
      written.Finish();
      AppendListingEnd(out, outcome, words);
      cut_short = outcome.end == TSearchEnd::kStopped;
    }
    tally_.FileDone(job, outcome.found);
    if (!cut_short) return TFileEnd::kWhole;
    if (stopped_by() == TStopReason::kInterrupt) return TFileEnd::kInterrupted;
    out.Message(Report(TimeoutMessage(ShownName(name), seconds).In(language_)));
    return TFileEnd::kTimedOut;
  }

  const TOptions& options_;
  const std::vector<std::string> files_;
  const TInputReader& read_;
  const std::optional<TInput> standard_input_;
  TOrderedOutput& output_;
  const TStopSignal& stop_;
  const TLanguage language_;  // of the messages
  TTally& tally_;
  std::vector<TFileEnd> ends_;  // each written by the job that takes the file
  std::atomic<std::size_t> next_file_ = 0;
  std::atomic<bool> all_read_ = true;
  const bool threaded_listing_;
};

bool IsTerminal(std::FILE* stream) {
  const int descriptor = fileno(stream);
  return descriptor >= 0 && isatty(descriptor) == 1;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const TInputReader& read, std::FILE* out,
                   std::FILE* err, const TStopSignal* stop, TLanguage language,
                   const TProgressSettings& progress) {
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
  if (halt.Requested()) return ReportInterrupted(err, language);

  const std::size_t jobs =
      std::min(files.size(), static_cast<std::size_t>(options.jobs.value_or(Cores())));
  TOrderedOutput output(out, err, files.size(), 2 * jobs, halt);
  const bool terminal = progress.is_terminal ? progress.is_terminal(err) : IsTerminal(err);
  const bool progress_shown = terminal && options.format != TOutputFormat::kJson;
  TTally tally(jobs, progress_shown);
  const std::size_t file_count = files.size();
  std::optional<TProgressLine> line;
  if (progress_shown) {
    const auto start = std::chrono::steady_clock::now();
    line.emplace(
        err, [&tally, file_count, start] { return tally.Text(file_count, start); }, progress.after,
        progress.every);
    output.SetProgressLine(&*line);
  }
  // A long listing is written on a thread of its own beside its search where a core is left
  // for it: there are more cores than jobs.
  const bool threaded_listing = static_cast<std::size_t>(Cores()) > jobs;
  TRun run(options, std::move(files), read, std::move(standard_input), output, halt, tally,
           language, threaded_listing);
  {
    std::vector<std::jthread> helpers;
    for (std::size_t job = 1; job < jobs; ++job)
      helpers.emplace_back([&run, job] { run.Work(job); });
    run.Work(0);
  }
  if (line) line->Stop();  // before the last messages
  if (int error = output.WriteError()) return ReportWriteFailure(err, error);
  bool interrupted = false;
  bool timed_out = false;
  for (std::size_t file = 0; file < file_count; ++file) {
    const TFileEnd end = run.Ends()[file];
    if (end == TFileEnd::kNotStarted)
      WriteLine(err, Report(NotStartedMessage(ShownName(run.File(file))).In(language)));
    interrupted = interrupted || end == TFileEnd::kNotStarted || end == TFileEnd::kInterrupted;
    timed_out = timed_out || end == TFileEnd::kTimedOut;
  }
  if (interrupted) return ReportInterrupted(err, language);
  if (!run.AllRead()) return kExitBadInput;
  return timed_out ? kExitTimedOut : kExitSolved;
}
