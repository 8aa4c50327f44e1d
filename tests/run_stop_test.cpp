// What a run says when it does not finish: a time budget (--timeout, and --check's own budget),
// Ctrl-C in a batch of files, and the progress line on a terminal.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cli/run.h"
#include "test_support.h"

namespace {

const std::map<std::string, std::string> kFiles = {
    {"ones30.non", OnesText(30)},
    {"ones5.non", OnesText(5)},
    {"two.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n"},
    {"unique.non", "width 3\nheight 2\nrows\n1,1\n3\ncolumns\n2\n1\n2\n"},
};

// The output with the whole 30 x 30 grid solutions after "==> ones30.non <==" taken out (a
// regular expression would take too deep a recursion over thousands of them), or with
// "broken" in their place when they are not whole solutions numbered from 1.
std::string WithoutSolutions(const std::string& out) {
  const std::string header = "==> ones30.non <==\n";
  if (!out.starts_with(header)) return out;
  std::size_t at = header.size();
  for (int number = 1;; ++number) {
    const std::string title = "Solution " + std::to_string(number) + "\n";
    if (out.compare(at, title.size(), title) != 0) break;
    at += title.size();
    for (int row = 0; row < 30; ++row, at += 31) {
      if (out.size() < at + 31 || out[at + 30] != '\n' ||
          out.substr(at, 30).find_first_not_of("#.") != std::string::npos)
        return "broken";
    }
  }
  return header + out.substr(at);
}

TInputReader FileReader() {
  return [](const std::string& name) -> std::variant<std::string, TReadFailure> {
    auto file = kFiles.find(name);
    if (file == kFiles.end()) return TReadFailure{"No such file or directory"};
    return file->second;
  };
}

struct TRunResult {
  std::string out;
  std::string err;
  int status;
};

TRunResult RunInProcess(const std::vector<std::string>& args,
                        const TInputReader& read = FileReader(), const TStopSignal* stop = nullptr,
                        TLanguage language = TLanguage::kEnglish) {
  char* out_text = nullptr;
  char* err_text = nullptr;
  std::size_t out_size = 0;
  std::size_t err_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  TRunResult result;
  result.status = RunCommandLine(args, read, out, err, stop, language);
  std::fclose(out);
  std::fclose(err);
  result.out.assign(out_text, out_size);
  result.err.assign(err_text, err_size);
  std::free(out_text);
  std::free(err_text);
  return result;
}

// ---- Time budgets

struct TBudgetCase {
  std::string name;
  std::vector<std::string> args;
  std::string out;  // a regular expression for the whole of standard output
  std::string err;
  int status;
  TLanguage language = TLanguage::kEnglish;  // of the messages
};

class BudgetTest : public testing::TestWithParam<TBudgetCase> {};

// A budget that runs out says what is known, says that the budget ended it, and gives status 3;
// a budget of 0 is none.
TEST_P(BudgetTest, SaysWhatIsKnownAndThatTheBudgetEndedIt) {
  const TRunResult result =
      RunInProcess(GetParam().args, FileReader(), nullptr, GetParam().language);
  const std::string out = WithoutSolutions(result.out);
  EXPECT_TRUE(std::regex_match(out, std::regex(GetParam().out))) << out;
  EXPECT_EQ(result.err, GetParam().err);
  EXPECT_EQ(result.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BudgetTest,
    testing::Values(
        TBudgetCase{"CountAtLeast",
                    {"--count", "--timeout", "0.2", "ones30.non"},
                    "at least [0-9]+\n",
                    "nonolist-cli: ones30.non: the time budget of 0.2 s ran out\n",
                    3},
        TBudgetCase{"CountAtLeastInChinese",
                    {"--count", "--timeout", "0.2", "ones30.non"},
                    "at least [0-9]+\n",
                    "nonolist-cli: ones30.non: 0.2秒的时间限额已用完\n",
                    3,
                    TLanguage::kChinese},
        TBudgetCase{"CountAsJson",
                    {"--count", "--format=json", "--timeout=0.2", "ones30.non", "two.non"},
                    "\\{\"file\":\"ones30.non\",\"width\":30,\"height\":30,\"count\":\"[0-9]+\","
                    "\"complete\":false,\"verdict\":\"(at least [0-9]+ solutions|not decided)\","
                    "\"stopped\":\"timeout\"\\}\n"
                    "\\{\"file\":\"two.non\",\"width\":2,\"height\":2,\"count\":\"2\","
                    "\"complete\":true,\"verdict\":\"2 solutions\",\"stopped\":null\\}\n",
                    "nonolist-cli: ones30.non: the time budget of 0.2 s ran out\n",
                    3},
        // Whole solutions as far as listed, and the next file whole.
        TBudgetCase{"Listing",
                    {"--format", "grid", "--timeout", ".2", "ones30.non", "two.non"},
                    "==> ones30.non <==\n\n"
                    "==> two.non <==\nSolution 1\n#.\n.#\nSolution 2\n.#\n#.\n"
                    "2 solutions in all\n",
                    "nonolist-cli: ones30.non: the time budget of .2 s ran out\n",
                    3},
        // The verdict and what was found before the budget ran out, and the line that says so.
        TBudgetCase{"Check",
                    {"--check", "--timeout", "0.2", "ones30.non"},
                    "size: 30 x 30\nverdict: several solutions\n(.*\n)*"
                    "stopped: the time budget of 0.2 s ran out\n",
                    "nonolist-cli: ones30.non: the time budget of 0.2 s ran out\n",
                    3},
        TBudgetCase{"NoneWithZero", {"--count", "--timeout", "0", "ones5.non"}, "120\n", "", 0},
        // --max ends the check's count, and is not a budget.
        TBudgetCase{"CheckWithMax",
                    {"--check", "--max", "3", "ones5.non"},
                    "size: 5 x 5\nverdict: several solutions\n(.*\n)*"
                    "count: at least 3 solutions\n",
                    "",
                    0},
        TBudgetCase{"NotSeconds",
                    {"--timeout", "1e3", "two.non"},
                    "",
                    "nonolist-cli: '--timeout' needs a number of seconds such as 10 or 0.5, not "
                    "'1e3'\nTry 'nonolist-cli --help' for more information.\n",
                    2},
        TBudgetCase{"Negative",
                    {"--timeout=-1", "two.non"},
                    "",
                    "nonolist-cli: '--timeout' needs a number of seconds such as 10 or 0.5, not "
                    "'-1'\nTry 'nonolist-cli --help' for more information.\n",
                    2},
        TBudgetCase{"Missing",
                    {"two.non", "--timeout"},
                    "",
                    "nonolist-cli: option '--timeout' needs a number of seconds\n"
                    "Try 'nonolist-cli --help' for more information.\n",
                    2},
        TBudgetCase{"NothingToTimeWithToNon",
                    {"--to-non", "--timeout", "1", "two.non"},
                    "",
                    "nonolist-cli: '--to-non' cannot be used with '--timeout'\n"
                    "Try 'nonolist-cli --help' for more information.\n",
                    2}),
    CaseName());

// The check's JSON line when the budget ran out: not complete, stopped by the timeout, the
// verdict known.
TEST(BudgetJsonTest, CheckSaysItWasStoppedByTheTimeout) {
  const TRunResult result =
      RunInProcess({"--check", "--format", "json", "--timeout", "0.2", "ones30.non"});
  ASSERT_EQ(result.status, 3);
  const nlohmann::json json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json.at("complete"), false);
  EXPECT_EQ(json.at("stopped"), "timeout");
  EXPECT_EQ(json.at("verdict").get<std::string>().substr(0, 9), "at least ");
  EXPECT_EQ(json.at("solutions").size(), 2u);
}

// A file that cannot be read is a JSON object of its own, with its fault's line (null for the
// file as a whole).
TEST(JsonErrorTest, AnUnreadableFileHasItsObject) {
  const TRunResult result = RunInProcess({"--format", "json", "gone.non", "two.non"});
  EXPECT_EQ(result.out,
            "{\"file\":\"gone.non\",\"error\":{\"line\":null,\"message\":\"cannot read the file: "
            "No such file or directory\"}}\n"
            "{\"file\":\"two.non\",\"width\":2,\"height\":2,\"solutions\":[[\"#.\",\".#\"],"
            "[\".#\",\"#.\"]],\"count\":\"2\",\"complete\":true,\"verdict\":\"2 solutions\","
            "\"stopped\":null}\n");
  EXPECT_EQ(result.err,
            "nonolist-cli: gone.non: cannot read the file: No such file or directory\n");
  EXPECT_EQ(result.status, 2);
}

// ---- Ctrl-C in a batch

struct TBatchCase {
  std::string name;
  std::vector<std::string> mode;
  std::string out;  // a regular expression for the whole of standard output
};

class BatchInterruptTest : public testing::TestWithParam<TBatchCase> {};

// Ctrl-C with two jobs while the first file is still being solved and the second is done: the
// first ends with what it found, the second is written whole though it came later, the file
// whose reading Ctrl-C cut short says so, and the one not begun is named. The signal is raised
// from the third file's reading once the first file has been read, so no timing decides it.
TEST_P(BatchInterruptTest, WritesEveryFileBegunAndNamesTheOthers) {
  TStopSignal stop;
  std::mutex mutex;
  std::condition_variable read;
  bool first_read = false;
  const TInputReader files = FileReader();
  const TInputReader reader =
      [&](const std::string& name) -> std::variant<std::string, TReadFailure> {
    if (name == "ctrl-c.non") {
      std::unique_lock lock(mutex);
      read.wait(lock, [&] { return first_read; });
      stop.Request();
      return TReadFailure{"Interrupted system call"};
    }
    if (name == "ones30.non") {
      std::lock_guard lock(mutex);
      first_read = true;
      read.notify_all();
    }
    return files(name);
  };
  std::vector<std::string> args = GetParam().mode;
  for (const char* file : {"--jobs", "2", "ones30.non", "two.non", "ctrl-c.non", "unique.non"})
    args.emplace_back(file);
  const TRunResult result = RunInProcess(args, reader, &stop);
  const std::string out = WithoutSolutions(result.out);
  EXPECT_TRUE(std::regex_match(out, std::regex(GetParam().out))) << out;
  EXPECT_EQ(result.err,
            "nonolist-cli: ctrl-c.non: cannot read the file: Interrupted system call\n"
            "nonolist-cli: unique.non: not started\n"
            "nonolist-cli: interrupted\n");
  EXPECT_EQ(result.status, 130);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BatchInterruptTest,
    testing::Values(
        TBatchCase{"Count", {"--count"}, "ones30.non: at least [0-9]+\ntwo.non: 2\n"},
        TBatchCase{"Listing",
                   {"--format", "grid"},
                   "==> ones30.non <==\n\n"
                   "==> two.non <==\nSolution 1\n#.\n.#\nSolution 2\n.#\n#.\n"
                   "2 solutions in all\n"},
        TBatchCase{
            "Json",
            {"--count", "--format", "json"},
            "\\{\"file\":\"ones30.non\",.*\"complete\":false,.*\"stopped\":\"interrupt\"\\}\n"
            "\\{\"file\":\"two.non\",.*\"complete\":true,.*\"stopped\":null\\}\n"
            "\\{\"file\":\"ctrl-c.non\",\"error\":\\{\"line\":null,\"message\":\"cannot "
            "read the file: Interrupted system call\"\\}\\}\n"
            "\\{\"file\":\"unique.non\",\"started\":false,\"complete\":false,"
            "\"stopped\":\"interrupt\"\\}\n"}),
    CaseName());

// ---- The progress line

// Everything written to the master side of a pseudo-terminal, read on a thread of its own until
// it is closed.
class TPseudoTerminal {
 public:
  TPseudoTerminal() {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);  // no "\r\n" for "\n"
    tcsetattr(slave_, TCSANOW, &raw);
    stream_ = fdopen(slave_, "w");
    reader_ = std::thread([this] {
      char buffer[4096];
      for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;) {
        std::lock_guard lock(mutex_);
        text_.append(buffer, static_cast<std::size_t>(got));
        changed_.notify_all();
      }
    });
  }
  ~TPseudoTerminal() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (reader_.joinable()) reader_.join();
    close(master_);
  }

  std::FILE* Stream() { return stream_; }
  /// Waits until what was read holds `part`.
  void WaitFor(const std::string& part) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return text_.find(part) != std::string::npos; });
  }
  /// Closes the slave side and gives all that was read.
  std::string Close() {
    std::fclose(stream_);
    stream_ = nullptr;
    reader_.join();  // read() fails once no slave is open
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::FILE* stream_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
  std::thread reader_;
};

const TProgressSettings kAtOnce{{}, std::chrono::milliseconds{0}, std::chrono::milliseconds{20}};

// On a terminal, one line that is drawn again in place, and erased before the last message.
TEST(ProgressLineTest, DrawnOnATerminalAndErasedBeforeTheLastMessage) {
  TPseudoTerminal terminal;
  TStopSignal stop;
  char* out_text = nullptr;
  std::size_t out_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  int status = 0;
  std::thread run([&] {
    status = RunCommandLine({"--count", "ones30.non", "two.non", "--jobs=1"}, FileReader(), out,
                            terminal.Stream(), &stop, TLanguage::kEnglish, kAtOnce);
  });
  terminal.WaitFor(" s");  // the line, with its time
  stop.Request();
  run.join();
  const std::string err = terminal.Close();
  std::fclose(out);
  std::free(out_text);
  EXPECT_EQ(status, 130);
  EXPECT_TRUE(std::regex_match(
      err, std::regex("((\r\x1b\\[K)+[01] of 2 files, [0-9]+ solutions?, [0-9]+\\.[0-9] s)+"
                      "\r\x1b\\[Knonolist-cli: two.non: not started\nnonolist-cli: interrupted\n")))
      << err;
}

// No line in a pipe, nor with --format json on a terminal.
TEST(ProgressLineTest, NoneInAPipeNorWithJson) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  std::FILE* pipe_in = fdopen(pipe_ends[1], "w");
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(RunCommandLine({"--count", "--timeout", "0.1", "ones30.non"}, FileReader(), out,
                           pipe_in, nullptr, TLanguage::kEnglish, kAtOnce),
            3);
  std::fclose(pipe_in);
  std::string err;
  char buffer[4096];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    err.append(buffer, static_cast<std::size_t>(got));
  close(pipe_ends[0]);
  EXPECT_EQ(err, "nonolist-cli: ones30.non: the time budget of 0.1 s ran out\n");

  TPseudoTerminal terminal;
  EXPECT_EQ(
      RunCommandLine({"--count", "--format", "json", "--timeout", "0.1", "ones30.non"},
                     FileReader(), out, terminal.Stream(), nullptr, TLanguage::kEnglish, kAtOnce),
      3);
  EXPECT_EQ(terminal.Close(), "nonolist-cli: ones30.non: the time budget of 0.1 s ran out\n");
  std::fclose(out);
}

}  // namespace
