// Runs the built nonolist-cli as a user does, from the repository's top folder, and checks
// what it writes to each stream and how it exits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Names a file, relative to the repository's top folder, whose content the expected output
// holds at that place.
struct TFileText {
  std::string path;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(std::string(NONOLIST_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string ReadAll(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, stream)) text.append(buffer, got);
  return text;
}

struct TProcessResult {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs nonolist-cli with args, standard input from the file `in` and standard output to a
// capture, or to /dev/full when `out_full`; under the locale `lang` alone (LANG set, LC_ALL and
// LC_MESSAGES not), which chooses the messages' language.
TProcessResult RunCli(const std::vector<std::string>& args, const std::string& in, bool out_full,
                      const std::string& lang = "C.UTF-8") {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  pid_t child = fork();
  if (child == 0) {
    int in_fd = chdir(NONOLIST_SOURCE_DIR) == 0 ? open(in.c_str(), O_RDONLY) : -1;
    int out_fd = out_full ? open("/dev/full", O_WRONLY) : fileno(out);
    if (in_fd < 0 || out_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
        dup2(fileno(err), 2) < 0)
      _exit(127);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", lang.c_str(), 1);
    std::vector<char*> argv = {const_cast<char*>(NONOLIST_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(NONOLIST_CLI, argv.data());
    _exit(127);
  }
  TProcessResult result;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  std::fclose(out);
  std::fclose(err);
  return result;
}

struct ProcessCase {
  std::string name;
  std::vector<std::string> args;
  std::string in;  // the file standard input reads
  std::vector<std::variant<std::string, TFileText>> out;
  std::string err;
  int status;
  bool out_full = false;         // standard output goes to /dev/full, which refuses every write
  std::string lang = "C.UTF-8";  // the locale, which chooses the messages' language
};

class CliProcessTest : public testing::TestWithParam<ProcessCase> {};

TEST_P(CliProcessTest, WritesEachStreamAndExits) {
  const ProcessCase& test = GetParam();
  std::string expected_out;
  for (const auto& piece : test.out) {
    if (const auto* file = std::get_if<TFileText>(&piece)) {
      expected_out += ReadFile(file->path);
    } else {
      expected_out += std::get<std::string>(piece);
    }
  }
  TProcessResult result = RunCli(test.args, test.in, test.out_full, test.lang);
  EXPECT_EQ(result.out, expected_out);
  EXPECT_EQ(result.err, test.err);
  EXPECT_EQ(result.status, test.status);
}

const TFileText kWorkedListing{"tests/data/worked.listing"};

INSTANTIATE_TEST_SUITE_P(
    Commands, CliProcessTest,
    testing::Values(
        ProcessCase{"ListsBoxFile", {"examples/worked.txt"}, "/dev/null", {kWorkedListing}, "", 0},
        ProcessCase{"ListsNonFile", {"examples/worked.non"}, "/dev/null", {kWorkedListing}, "", 0},
        ProcessCase{"ListsXmlFile", {"examples/worked.xml"}, "/dev/null", {kWorkedListing}, "", 0},
        ProcessCase{"ListsNinFile", {"examples/worked.nin"}, "/dev/null", {kWorkedListing}, "", 0},
        ProcessCase{
            "ListsPicture", {"examples/worked-picture.txt"}, "/dev/null", {kWorkedListing}, "", 0},
        ProcessCase{"ListsPlainPbm", {"examples/worked.pbm"}, "/dev/null", {kWorkedListing}, "", 0},
        ProcessCase{"ListsRawPbmFromStandardInput",
                    {"--jobs", "2"},
                    "examples/worked-raw.pbm",
                    {kWorkedListing},
                    "",
                    0},
        ProcessCase{"CountsStandardInput", {"--count"}, "examples/worked.txt", {"1\n"}, "", 0},
        ProcessCase{"ListsBoxFileTypedInFullWidth",
                    {"tests/data/worked_full_width.txt"},
                    "/dev/null",
                    {kWorkedListing},
                    "",
                    0},
        ProcessCase{"SeveralFilesOneMissingOneRefused",
                    {"examples/worked.txt", "no/such.non", "tests/data/refused_row3.non", "-"},
                    "examples/worked.non",
                    {"==> examples/worked.txt <==\n", kWorkedListing, "\n==> standard input <==\n",
                     kWorkedListing},
                    "nonolist-cli: no/such.non: cannot read the file: No such file or directory\n"
                    "nonolist-cli: tests/data/refused_row3.non:9: row 3's clue needs more than 10 "
                    "cells\n",
                    2},
        ProcessCase{"RefusalInChineseUnderAChineseLocale",
                    {"tests/data/refused_row3.non"},
                    "/dev/null",
                    {},
                    "nonolist-cli: tests/data/refused_row3.non:9: 第3行的提示超出10格\n",
                    2,
                    false,
                    "zh_CN.UTF-8"},
        ProcessCase{"ReadsNoFileAfterAnUnknownOption",
                    {"--colour", "examples/worked.txt"},
                    "/dev/null",
                    {},
                    "nonolist-cli: unknown option '--colour'\n"
                    "Try 'nonolist-cli --help' for more information.\n",
                    2},
        ProcessCase{"RefusesAFileLargerThanAnyPuzzle",
                    {"/dev/zero"},
                    "/dev/null",
                    {},
                    "nonolist-cli: /dev/zero: the file is larger than 8 MiB, more than any puzzle "
                    "up to 999 x 999 needs\n",
                    2},
        // The reports docs/checking.md shows.
        ProcessCase{"ChecksTheExampleDesigns",
                    {"--check", "examples/search.non", "examples/loose.non"},
                    "/dev/null",
                    {"==> examples/search.non <==\n"
                     "size: 8 x 8\nverdict: unique\nline logic: settles 0 of 64 cells\n"
                     "probing: settles 9 of 64 cells\ndifficulty: search\n"
                     "effort: 1 round of line logic, then 342 probes in 3 rounds of probing\n"
                     "\n==> examples/loose.non <==\n",
                     TFileText{"tests/data/loose.check"}},
                    "",
                    0},
        ProcessCase{
            "Version", {"--version"}, "/dev/null", {"nonolist-cli " NONOLIST_VERSION "\n"}, "", 0},
        ProcessCase{"ReportsAWriteFailure",
                    {"examples/worked.txt"},
                    "/dev/null",
                    {},
                    "nonolist-cli: cannot write to standard output: No space left on device\n",
                    1,
                    true}),
    CaseName());

// A fresh temporary folder of this process's own (so parallel test runs never share a file),
// removed with the object together with the files named through File.
class TTempFolder {
 public:
  TTempFolder() {
    char folder[] = "/tmp/nonolist_test_XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }
  ~TTempFolder() {
    for (const std::string& file : files_) std::remove(file.c_str());
    rmdir(folder_.c_str());
  }
  std::string File(const std::string& name) {
    files_.push_back(folder_ + "/" + name);
    return files_.back();
  }

 private:
  std::string folder_;
  std::vector<std::string> files_;
};

// A puzzle of every format the project ships, written as .non by --to-non and read back, lists
// what the file itself lists.
TEST(CliRoundTripTest, ToNonListsAsTheOriginal) {
  for (const std::string file :
       {"examples/worked.txt", "examples/worked.non", "examples/worked.nin", "examples/worked.xml",
        "examples/worked-picture.txt", "examples/worked.pbm", "examples/worked-raw.pbm",
        "fuzz/corpus/puzzle_file/picture_4x4_three_solutions.txt",
        "fuzz/corpus/puzzle_file/size_3_wide_7_high_8_solutions.non"}) {
    SCOPED_TRACE(file);
    const TProcessResult non = RunCli({"--to-non", file}, "/dev/null", false);
    ASSERT_EQ(non.status, 0) << non.err;
    TTempFolder folder;
    const std::string written = folder.File("round_trip.non");
    std::FILE* copy = std::fopen(written.c_str(), "wb");
    ASSERT_NE(copy, nullptr);
    std::fwrite(non.out.data(), 1, non.out.size(), copy);
    std::fclose(copy);
    const TProcessResult original = RunCli({file}, "/dev/null", false);
    const TProcessResult again = RunCli({written}, "/dev/null", false);
    EXPECT_EQ(again.out, original.out);
    EXPECT_EQ(again.status, 0);
    EXPECT_FALSE(original.out.empty());
  }
}

// A .non file of a square puzzle whose every clue is "1" (side! solutions), in a fresh
// temporary folder; removed with the object.
class TOnesFile {
 public:
  explicit TOnesFile(int side) : path_(folder_.File("ones.non")) {
    std::ofstream file(path_);
    file << "width " << side << "\nheight " << side << "\nrows\n";
    for (int line = 0; line < side; ++line) file << "1\n";
    file << "columns\n";
    for (int line = 0; line < side; ++line) file << "1\n";
  }
  const std::string& Path() const { return path_; }

 private:
  TTempFolder folder_;
  std::string path_;
};

// Whether the kernel says the process waits writing to a pipe ("pipe_write", or
// "anon_pipe_write" in newer kernels).
bool WaitsWritingToAPipe(pid_t process) {
  std::ifstream wchan("/proc/" + std::to_string(process) + "/wchan");
  return std::string(std::istreambuf_iterator<char>(wchan), {}).ends_with("pipe_write");
}

// Ctrl-C while standard output is blocked: the reader of the pipe ignores SIGINT, as a pager
// does, and reads only later. The write that the signal cuts short is resumed, and the listing
// ends after a whole solution, then "interrupted" and status 130.
struct InterruptCase {
  std::string name;
  int side;
  // The pipe is full before the program writes, so the signal cuts a write that has written
  // nothing (EINTR); otherwise the program's first write fills it and is cut partway.
  bool full_before;
};

class CliInterruptTest : public testing::TestWithParam<InterruptCase> {};

TEST_P(CliInterruptTest, ResumesTheBlockedWriteAndEndsOnAWholeSolution) {
  using namespace std::chrono_literals;
  const int side = GetParam().side;
  TOnesFile puzzle(side);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  std::size_t filler = 0;
  if (GetParam().full_before) {
    ASSERT_EQ(fcntl(out[1], F_SETFL, O_NONBLOCK), 0);
    const std::string bytes(4096, '-');
    for (ssize_t put; (put = write(out[1], bytes.data(), bytes.size())) > 0;)
      filler += static_cast<std::size_t>(put);
    ASSERT_EQ(fcntl(out[1], F_SETFL, 0), 0);
  }
  std::FILE* err = std::tmpfile();
  pid_t child = fork();
  if (child == 0) {
    if (dup2(out[1], 1) < 0 || dup2(fileno(err), 2) < 0) _exit(127);
    close(out[0]);
    close(out[1]);
    execl(NONOLIST_CLI, NONOLIST_CLI, puzzle.Path().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  ASSERT_GT(child, 0);

  // The program waits in its write to the full pipe.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!WaitsWritingToAPipe(child) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(WaitsWritingToAPipe(child));
  kill(child, SIGINT);
  std::this_thread::sleep_for(100ms);  // the reader comes back later

  std::string listing;
  char buffer[1 << 16];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    listing.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(ReadAll(err), "nonolist-cli: interrupted\n");
  std::fclose(err);

  // After the filler, whole solutions only, numbered from 1, and nothing after them.
  ASSERT_EQ(listing.substr(0, filler), std::string(filler, '-'));
  listing.erase(0, filler);
  ASSERT_TRUE(listing.ends_with('\n'));
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < listing.size(); at = end + 1) {
    end = listing.find('\n', at);
    lines.push_back(listing.substr(at, end - at));
  }
  const std::size_t per_solution = static_cast<std::size_t>(side) + 1;
  ASSERT_GT(lines.size(), 0u);
  ASSERT_EQ(lines.size() % per_solution, 0u) << "ends with: " << lines.back();
  for (std::size_t at = 0; at < lines.size(); at += per_solution) {
    ASSERT_EQ(lines[at], "找到方案" + std::to_string(at / per_solution + 1));
    for (std::size_t row = 1; row < per_solution; ++row)
      ASSERT_EQ(lines[at + row].size(), 3 * static_cast<std::size_t>(side)) << lines[at + row];
  }
}

// The 10 x 10 search and the search of every other size.
INSTANTIATE_TEST_SUITE_P(Writes, CliInterruptTest,
                         testing::Values(InterruptCase{"NothingWrittenAtTen", 10, true},
                                         InterruptCase{"NothingWrittenAtTwelve", 12, true},
                                         InterruptCase{"PartWrittenAtTen", 10, false}),
                         CaseName());

// The check writes its verdict as soon as it is known, before the parts that take longer: on a
// 30 x 30 puzzle whose count takes seconds, the verdict line is read from the pipe while the
// program still runs, and Ctrl-C sent then ends the report with what was found and a line that
// says so (no count).
TEST(CliStreamingCheckTest, TheVerdictComesBeforeTheCount) {
  TOnesFile puzzle(30);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  if (child == 0) {
    if (dup2(out[1], 1) < 0) _exit(127);
    close(out[0]);
    close(out[1]);
    execl(NONOLIST_CLI, NONOLIST_CLI, "--check", puzzle.Path().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  ASSERT_GT(child, 0);
  std::string report;
  char buffer[4096];
  bool signalled = false;
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(got));
    if (!signalled && report.find("verdict: several solutions\n") != std::string::npos) {
      kill(child, SIGINT);
      signalled = true;
    }
  }
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(signalled) << report;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_TRUE(report.starts_with("size: 30 x 30\nverdict: several solutions\n")) << report;
  EXPECT_TRUE(report.ends_with("stopped: interrupted\n")) << report;
  EXPECT_EQ(report.find("count: "), std::string::npos) << report;
}

// Standard output is a pipe whose reader has gone (as after `| head -1`): the program ends
// silently by SIGPIPE, as filters do, or, where SIGPIPE is ignored, reports the failed write
// with status 1.
struct ClosedPipeCase {
  std::string name;
  bool ignore_sigpipe;
  int signal;  // the signal that ends the program; 0 when it exits
  int status;
  std::string err;
};

class CliClosedPipeTest : public testing::TestWithParam<ClosedPipeCase> {};

TEST_P(CliClosedPipeTest, EndsAsFiltersDo) {
  const ClosedPipeCase& test = GetParam();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  // The reader goes before the program starts, so that its first write always meets a pipe
  // with no reader (closed after the fork, it could come after that write).
  close(out[0]);
  std::FILE* err = std::tmpfile();
  pid_t child = fork();
  if (child == 0) {
    std::signal(SIGPIPE, test.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (chdir(NONOLIST_SOURCE_DIR) != 0 || dup2(out[1], 1) < 0 || dup2(fileno(err), 2) < 0)
      _exit(127);
    close(out[1]);
    execl(NONOLIST_CLI, NONOLIST_CLI, "examples/worked.non", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (test.signal != 0) {
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), test.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), test.status);
  }
  EXPECT_EQ(ReadAll(err), test.err);
  std::fclose(err);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, CliClosedPipeTest,
    testing::Values(ClosedPipeCase{"EndsSilentlyBySigpipe", false, SIGPIPE, 0, ""},
                    ClosedPipeCase{"SigpipeIgnoredReportsTheWrite", true, 0, 1,
                                   "nonolist-cli: cannot write to standard output: Broken pipe\n"}),
    CaseName());

}  // namespace
