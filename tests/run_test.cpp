#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"
#include "puzzle_texts.h"
#include "test_support.h"

namespace {

// Two solutions: the runs of rows 1 and 2 take columns 1 and 2 in either order. Its empty
// lines are written both ways the .non format allows, "0" and a blank line.
const std::string kTwoNon =
    "width 10\nheight 10\n"
    "rows\n1\n1\n0\n\n0\n\n0\n\n0\n\n"
    "columns\n1\n1\n\n0\n\n0\n\n0\n\n0\n";
const std::string kTwoBox = "1\n1\n0\n\n0\n\n0\n\n0\n\n1\n1\n\n0\n\n0\n\n0\n\n0\n";
const std::string kNoneBox = "1\n" + std::string(19, '\n');  // one run, and no column holds it
// Every clue "1 1": 17849077140 solutions, more than 32 bits hold.
const std::string kOneOneBox = [] {
  std::string text;
  for (int line = 1; line <= 20; ++line) text += "1 1\n";
  return text;
}();

// The listing text the window shows for the clue texts, one line each.
std::string WindowListing(const TClueTexts& texts) {
  std::string text;
  for (const std::string& line : Listing(texts)) text += line + "\n";
  return text;
}

const std::string kWorked = WindowListing(Puzzle(
    {"1 2 1", "5 4", "1 2 4", "2 1 2", "1 1 1 3", "5 4", "1 2 2 1", "2 1 1", "4 1", "1 1 2 2"},
    {"6 2", "2 1 1 1", "2 3 1", "4 5", "2 2 1", "1 1", "3 5", "3 3", "2 2 1 1", "2 3 1"}));
const std::string kTwo = WindowListing(Puzzle({"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"},
                                              {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));

const std::map<std::string, std::string> kFiles = {
    {"worked.txt", kWorkedBox},
    {"worked.non", kWorkedNon},
    {"two.non", kTwoNon},
    {"two.txt", kTwoBox},
    {"none.txt", kNoneBox},
    {"-", kWorkedNon},  // standard input
    {"--count", kTwoBox},
    {"wide.non", Edit(kWorkedNon, "width 10", "width 15")},
    {"row3.txt", Edit(kWorkedBox, "1 2 4\n", "6 5\n")},
    {"column4.non", Edit(kWorkedNon, "\n4,5\n", "\n1,1,1,1,1,1\n")},
    {"one_one.txt", kOneOneBox},
    {"nul.non", Edit(kWorkedNon, "\n4,5\n", "\n4," + std::string(1, '\0') + "\n")},
};

struct RunCase {
  std::string name;
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

// What a run writes to each stream, and its exit status.
struct TRunResult {
  std::string out;
  std::string err;
  int status;
};

TRunResult RunInProcess(const std::vector<std::string>& args) {
  auto read = [](const std::string& name) -> std::variant<std::string, TReadFailure> {
    auto file = kFiles.find(name);
    if (file == kFiles.end()) return TReadFailure{"No such file or directory"};
    return file->second;
  };
  char* out_text = nullptr;
  char* err_text = nullptr;
  std::size_t out_size = 0;
  std::size_t err_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  TRunResult result;
  result.status = RunCommandLine(args, read, out, err);
  std::fclose(out);
  std::fclose(err);
  result.out.assign(out_text, out_size);
  result.err.assign(err_text, err_size);
  std::free(out_text);
  std::free(err_text);
  return result;
}

class RunCommandLineTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunCommandLineTest, WritesListingsAndMessagesAndExits) {
  TRunResult result = RunInProcess(GetParam().args);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, GetParam().err);
  EXPECT_EQ(result.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunCommandLineTest,
    testing::Values(
        RunCase{"TwentyLines", {"worked.txt"}, kWorked, "", 0},
        RunCase{"NonFormat", {"worked.non"}, kWorked, "", 0},
        RunCase{"NonFormatSeveralSolutions", {"two.non"}, kTwo, "", 0},
        RunCase{"TwinOfNonFormat", {"two.txt"}, kTwo, "", 0},
        RunCase{"NoSolutions", {"none.txt"}, "", "", 0},
        RunCase{"StandardInputWhenNoFile", {}, kWorked, "", 0},
        RunCase{"SeveralFilesHeadedAndSeparated",
                {"worked.txt", "-", "two.non"},
                "==> worked.txt <==\n" + kWorked + "\n==> standard input <==\n" + kWorked +
                    "\n==> two.non <==\n" + kTwo,
                "",
                0},
        RunCase{"SeveralFilesOneUnreadableOneBad",
                {"two.txt", "gone.txt", "wide.non", "none.txt", "worked.non"},
                "==> two.txt <==\n" + kTwo + "\n==> none.txt <==\n\n==> worked.non <==\n" + kWorked,
                "nonolist-cli: gone.txt: cannot read the file: No such file or directory\n"
                "nonolist-cli: wide.non:2: only 10 x 10 puzzles can be solved; this one is 15 "
                "wide\n",
                2},
        RunCase{"RefusedRowNamesItsLine",
                {"row3.txt"},
                "",
                "nonolist-cli: row3.txt:3: 第3行的提示超出10格\n",
                2},
        RunCase{"RefusedNonColumnNamesItsLine",
                {"column4.non"},
                "",
                "nonolist-cli: column4.non:19: 第4列的提示多于5个数\n",
                2},
        RunCase{"MessageQuotingANulByteKeepsItsLineEnd",
                {"nul.non", "row3.txt"},
                "",
                "nonolist-cli: nul.non:19: \"4," + std::string(1, '\0') +
                    "\" is not a clue of numbers separated by commas\n"
                    "nonolist-cli: row3.txt:3: 第3行的提示超出10格\n",
                2},
        RunCase{"Count", {"--count", "two.non"}, "2\n", "", 0},
        RunCase{"CountPastThirtyTwoBits", {"--count", "one_one.txt"}, "17849077140\n", "", 0},
        RunCase{"CountSeveralNamesEachFile",
                {"worked.txt", "--count", "two.non", "row3.txt", "none.txt"},
                "worked.txt: 1\ntwo.non: 2\nnone.txt: 0\n",
                "nonolist-cli: row3.txt:3: 第3行的提示超出10格\n",
                2},
        RunCase{"DoubleDashEndsOptions", {"--", "--count"}, kTwo, "", 0},
        RunCase{"UnknownOption",
                {"worked.txt", "--colour"},
                "",
                "nonolist-cli: unknown option '--colour'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"Help", {"--help", "worked.txt"}, HelpText(), "", 0},
        RunCase{"Version", {"--version"}, "nonolist-cli " NONOLIST_VERSION "\n", "", 0}),
    CaseName());

}  // namespace
