// The command line on an arbitrary puzzle file of any size: the input is the file's content, run
// through the whole command line in process as `nonolist-cli --count --max N puzzle` (N is
// kFuzzCountedLimit) and, when that is exact, `nonolist-cli --count puzzle`; `nonolist-cli
// puzzle` when there are few solutions; `nonolist-cli --max 2 --count puzzle` and `nonolist-cli
// --max 3 puzzle`. Every input must give exit status 0 with counts and listings that hold against
// the plain reading of the clues the file gives, or exit status 2 with exactly one message line
// and nothing on standard output.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/puzzle_file.h"
#include "cli/run.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/listing_check.h"
#include "fuzz/plain_reading.h"
#include "puzzle/formats/puzzle_reading.h"
#include "puzzle/listing.h"
#include "puzzle/listing_words.h"
#include "solver/values/count.h"

namespace {

const std::string kFileName = "puzzle";

// A stream written to memory.
class TMemoryStream {
 public:
  TMemoryStream() : file_(open_memstream(&data_, &size_)) { Expect(file_ != nullptr, "memstream"); }
  ~TMemoryStream() {
    std::fclose(file_);
    std::free(data_);
  }
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  std::FILE* File() const { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

struct TRun {
  int status = 0;
  std::string out;
  std::string err;
};

TRun RunCli(const std::vector<std::string>& args, const std::string& content) {
  TMemoryStream out;
  TMemoryStream err;
  TInputReader read = [&](const std::string& name) -> std::variant<std::string, TReadFailure> {
    Expect(name == kFileName, "read a file it was not given: " + name);
    return content;
  };
  int status = RunCommandLine(args, read, out.File(), err.File());
  return {status, out.Text(), err.Text()};
}

// A bad file: status 2, nothing listed, one message line naming the file.
void ExpectOneMessage(const TRun& run) {
  const std::string prefix = "nonolist-cli: " + kFileName;
  Expect(run.status == kExitBadInput, "exit status " + std::to_string(run.status));
  Expect(run.out.empty(), "output beside an error: " + run.out);
  Expect(run.err.starts_with(prefix) && run.err.ends_with("\n") &&
             run.err.find('\n') == run.err.size() - 1,
         "not one message line: " + run.err);
}

void ExpectSolved(const TRun& run, const std::string& what) {
  Expect(run.status == kExitSolved && run.err.empty(),
         what + ": exit status " + std::to_string(run.status) + ": " + run.err);
  Expect(run.out.empty() || run.out.ends_with("\n"), what + ": output without its last newline");
}

// Every clue text was read from the line it is said to come from (a clue made from a picture or
// XML elements is not written as it is read, but its line is in the file).
void CheckClueLines(const TPuzzleText& text, const std::string& content) {
  Expect(text.width >= 1 && text.height >= 1,
         "a puzzle of " + std::to_string(text.width) + " x " + std::to_string(text.height));
  const auto clues = static_cast<std::size_t>(text.width) + static_cast<std::size_t>(text.height);
  Expect(text.clues.size() == clues && text.lines.size() == clues,
         std::to_string(text.clues.size()) + " clues for " + std::to_string(text.width) + " x " +
             std::to_string(text.height));
  const std::vector<std::string> lines = TextLines(content);
  for (std::size_t i = 0; i < clues; ++i) {
    const int line = text.lines[i];
    Expect(line >= 1 && static_cast<std::size_t>(line) <= lines.size(),
           "a clue from line " + std::to_string(line));
    if (text.clues_made) continue;
    Expect(lines[static_cast<std::size_t>(line - 1)].find(text.clues[i]) != std::string::npos,
           "clue \"" + text.clues[i] + "\" is not on line " + std::to_string(line));
  }
}

// The number --count printed, which must be a plain decimal.
TPlainCount PrintedCount(const std::string& out) {
  const std::string digits = out.substr(0, out.size() - 1);
  Expect(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos &&
             (digits.size() == 1 || digits.front() != '0'),
         "--count printed " + out);
  return TPlainCount(digits);
}

// The listing's first `solutions` solutions, headers and grid lines.
std::vector<std::string> FirstSolutions(const std::vector<std::string>& lines, int height,
                                        int64_t solutions) {
  const auto end = static_cast<std::size_t>(solutions) * static_cast<std::size_t>(height + 1);
  Expect(end <= lines.size(), "fewer solutions than expected");
  return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string most = std::to_string(kFuzzCountedLimit);
  const TRun counted = RunCli({"--count", "--max", most, kFileName}, content);
  const TRun first_three = RunCli({"--max", "3", kFileName}, content);

  auto parsed = ParsePuzzleText(content);
  if (std::holds_alternative<TInputError>(parsed)) {
    ExpectOneMessage(counted);
    Expect(first_three.status == counted.status && first_three.err == counted.err,
           "--max 3 said " + first_three.err + " where --count said " + counted.err);
    return 0;
  }
  const TPuzzleText& text = std::get<TPuzzleText>(parsed);
  CheckClueLines(text, content);
  const TPlainPuzzle plain = PlainPuzzle(text.width, text.height, text.clues);
  if (std::optional<TPlainRefusal> refusal = PlainRefusal(plain)) {
    const std::string message = "nonolist-cli: " + kFileName + ":" +
                                std::to_string(text.lines[refusal->clue]) + ": " +
                                refusal->message + "\n";
    ExpectOneMessage(counted);
    Expect(counted.err == message, "refusal: " + counted.err + "instead of: " + message);
    Expect(first_three.status == counted.status && first_three.err == message,
           "--max 3 refusal: " + first_three.err);
    return 0;
  }

  // The count up to kFuzzCountedLimit: exact below it (and the same without --max), else
  // "at least" that many, exactly that many included.
  ExpectSolved(counted, "--count --max " + most);
  const bool exact = counted.out != "at least " + most + "\n";
  const TPlainCount found = exact ? PrintedCount(counted.out) : TPlainCount(kFuzzCountedLimit);
  Expect(!exact || found < kFuzzCountedLimit, "--count --max " + most + " printed " + counted.out);
  if (exact) {
    const TRun all = RunCli({"--count", kFileName}, content);
    ExpectSolved(all, "--count");
    Expect(all.out == counted.out, "--count printed " + all.out + "after " + counted.out);
  }
  if (std::optional<TPlainCount> plain_total = PlainCount(plain, kPlainCountBudget)) {
    Expect(exact ? found == *plain_total : found <= *plain_total,
           "count " + counted.out + ", plain count " + plain_total->str());
  }

  // The whole listing when it is short; else its first solutions, the rest only counted.
  const int64_t cells = static_cast<int64_t>(text.width) * text.height;
  const int64_t listed_limit = std::clamp<int64_t>(kFuzzListedCells / cells, 1, kFuzzListedLimit);
  std::vector<std::string> listing;
  int64_t listed = 0;
  if (exact && found <= listed_limit) {
    const TRun whole = RunCli({kFileName}, content);
    ExpectSolved(whole, "listing");
    listing = TextLines(whole.out);
    listed = static_cast<int64_t>(found);
    FailOn(ListingFault(listing, plain, {listed, 0, found, std::nullopt}));
  } else {
    auto puzzle = ReadPuzzle(content);
    Expect(std::holds_alternative<TPuzzle>(puzzle), "refused in process");
    TLineList lines;
    const TSearchOutcome outcome =
        ListPuzzle(std::get<TPuzzle>(puzzle), lines,
                   TSearchLimits{TCount(listed_limit), TCount(kFuzzCountedLimit)});
    const TSearchEnd end = exact ? TSearchEnd::kComplete : TSearchEnd::kReachedMax;
    Expect(outcome.end == end && outcome.found == found, "the listing search found " +
                                                             Decimal(outcome.found) +
                                                             " where --count said " + counted.out);
    listing = std::move(lines.lines);
    listed = listed_limit;
    const TPlainCount unlisted = found - listed;
    FailOn(exact ? ListingFault(listing, plain, {listed, unlisted, found, std::nullopt})
                 : ListingFault(listing, plain, {listed, unlisted, std::nullopt, found}));
  }

  // The quick uniqueness check: 0, 1 or "at least 2", exactly two solutions included.
  const TRun unique = RunCli({"--max", "2", "--count", kFileName}, content);
  ExpectSolved(unique, "--max 2 --count");
  const bool unique_right =
      found < 2 ? unique.out == Decimal(found) + "\n" : unique.out == "at least 2\n";
  Expect(unique_right, "--max 2 --count printed " + unique.out + "for " + counted.out);

  // Stopped at three: the first three solutions, then the line that it stopped once three were
  // found (at every size, exactly three included), else the total.
  ExpectSolved(first_three, "--max 3");
  const std::vector<std::string> three_lines = TextLines(first_three.out);
  const auto shown = static_cast<int64_t>(std::min<TPlainCount>(found, 3));
  FailOn(found >= 3 ? ListingFault(three_lines, plain, {3, 0, std::nullopt, 3})
                    : ListingFault(three_lines, plain, {shown, 0, found, std::nullopt}));
  const int64_t compared = std::min(shown, listed);
  Expect(FirstSolutions(three_lines, text.height, compared) ==
             FirstSolutions(listing, text.height, compared),
         "--max 3 lists other solutions first");
  return 0;
}
