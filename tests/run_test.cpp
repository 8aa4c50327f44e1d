#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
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

const std::string kTwoByTwoNon = "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n";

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
    {"escape.non", Edit(kWorkedNon, "\n4,5\n", "\n4,\x1b[2J\n")},
    {"small.non", "width 3\nheight 2\nrows\n1,1\n3\ncolumns\n2\n1\n2\n"},
    {"two_by_two.non", kTwoByTwoNon},
    {"ones5.non", "width 5\nheight 5\nrows\n1\n1\n1\n1\n1\ncolumns\n1\n1\n1\n1\n1\n"},
    {"wide_row.non", "width 15\nheight 1\nrows\n8,7\ncolumns\n" + std::string(15, '\n')},
    // One solution that line logic leaves at 7 of 25 cells and probing finishes.
    {"probing.non", "width 5\nheight 5\nrows\n1\n3\n1,1\n2\n1\ncolumns\n1\n2,1\n2,1\n2\n0\n"},
    {"goal_two.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"0110\"\n"},
    {"goal_off.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal 1100\n"},
    {"diagonal.txt", "#.\n.#\n"},
    {"noted.non",
     "catalogue \"#7\"\n  Title \"Two\"\nby A. N. Other\ncopyright \"(c) 2024\"\n"
     "license CC-BY-4.0\ngoal \"1001\"\n" +
         kTwoByTwoNon},
    {"noted.xml",
     "<?xml version=\"1.0\"?>\n<puzzleset>\n<puzzle>\n<source>x</source>\n"
     "<title>The \"two\"\n  puzzle</title>\n<author>A. N. Other</author>\n"
     "<copyright>&#169; 2024</copyright>\n<clues type=\"rows\"><line><count>1</count></line>"
     "<line><count>1</count></line></clues>\n<clues type=\"columns\"><line><count>1</count>"
     "</line><line><count>1</count></line></clues>\n</puzzle>\n</puzzleset>\n"},
    {"odd\x01name\xff.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n"},
};

// The checks of two_by_two.non and small.non, the second with its steps.
const std::string kTwoByTwoCheck =
    "size: 2 x 2\n"
    "verdict: several solutions\n"
    "line logic: settles 0 of 4 cells\n"
    "probing: settles 0 of 4 cells\n"
    "cells that differ between solutions: 4 of 4\n"
    "# a run in every solution, . a gap in every solution, ? differs:\n"
    "  1\n"
    "1 ??\n"
    "  ??\n"
    "two solutions that differ, side by side:\n"
    "  1      1\n"
    "1 #.   1 .#\n"
    "  .#     #.\n"
    "count: 2 solutions\n";
const std::string kSmallSteps =
    "size: 3 x 2\n"
    "verdict: unique\n"
    "line logic: solves it\n"
    "difficulty: line logic\n"
    "effort: 1 round of line logic\n"
    "warning: trivially easy: each line solved on its own settles it, with no line needing "
    "another\n"
    "line logic steps (cells numbered along the line):\n"
    "1. row 1: runs 1, 3; gaps 2\n"
    "2. row 2: runs 1-3\n";

// The worked example as --to-non writes it.
const std::string kWorkedAsNon =
    "width 10\nheight 10\nrows\n"
    "1,2,1\n5,4\n1,2,4\n2,1,2\n1,1,1,3\n5,4\n1,2,2,1\n2,1,1\n4,1\n1,1,2,2\n"
    "columns\n"
    "6,2\n2,1,1,1\n2,3,1\n4,5\n2,2,1\n1,1\n3,5\n3,3\n2,2,1,1\n2,3,1\n";

// The first two solutions of ones5.non: the grid read row by row, a run cell first.
const std::string kOnesFirstTwo =
    "找到方案1\n空雷雷雷雷\n雷空雷雷雷\n雷雷空雷雷\n雷雷雷空雷\n雷雷雷雷空\n"
    "找到方案2\n空雷雷雷雷\n雷空雷雷雷\n雷雷空雷雷\n雷雷雷雷空\n雷雷雷空雷\n";

struct RunCase {
  std::string name;
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
  TLanguage language = TLanguage::kEnglish;  // of the messages, as the locale gives it
};

// What a run writes to each stream, and its exit status.
struct TRunResult {
  std::string out;
  std::string err;
  int status;
};

// Reads the files above; standard input, like a real one, is empty once it has been read.
TInputReader FileReader() {
  return [stdin_read =
              false](const std::string& name) mutable -> std::variant<std::string, TReadFailure> {
    if (name == "-" && std::exchange(stdin_read, true)) return std::string();
    auto file = kFiles.find(name);
    if (file == kFiles.end()) return TReadFailure{"No such file or directory"};
    return file->second;
  };
}

TRunResult RunInProcess(const std::vector<std::string>& args, const TStopSignal* stop = nullptr,
                        const char* out_path = nullptr, TInputReader read = FileReader(),
                        TLanguage language = TLanguage::kEnglish) {
  char* out_text = nullptr;
  char* err_text = nullptr;
  std::size_t out_size = 0;
  std::size_t err_size = 0;
  std::FILE* out = out_path ? std::fopen(out_path, "w") : open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  TRunResult result;
  result.status = RunCommandLine(args, read, out, err, stop, language);
  std::fclose(out);
  std::fclose(err);
  if (out_text != nullptr) result.out.assign(out_text, out_size);
  result.err.assign(err_text, err_size);
  std::free(out_text);
  std::free(err_text);
  return result;
}

class RunCommandLineTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunCommandLineTest, WritesListingsAndMessagesAndExits) {
  TRunResult result =
      RunInProcess(GetParam().args, nullptr, nullptr, FileReader(), GetParam().language);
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
                "nonolist-cli: wide.non:15: the columns section has 10 clues instead of 15\n",
                2},
        RunCase{"RefusedRowNamesItsLine",
                {"row3.txt"},
                "",
                "nonolist-cli: row3.txt:3: row 3's clue needs more than 10 cells\n",
                2},
        // Under a Chinese locale, the same refusals in Chinese; the listing's words never change.
        RunCase{"RefusalsInChinese",
                {"--count", "row3.txt", "column4.non", "two.non", "gone.txt", "wide.non"},
                "two.non: 2\n",
                "nonolist-cli: row3.txt:3: 第3行的提示超出10格\n"
                "nonolist-cli: column4.non:19: 第4列的提示多于5个数\n"
                "nonolist-cli: gone.txt: 无法读取文件：No such file or directory\n"
                "nonolist-cli: wide.non:15: columns部分只有10个提示，应有15个\n",
                2,
                TLanguage::kChinese},
        RunCase{"ListingWordsInChinese", {"two.non"}, kTwo, "", 0, TLanguage::kChinese},
        RunCase{"RefusedNonColumnNamesItsLine",
                {"column4.non"},
                "",
                "nonolist-cli: column4.non:19: column 4's clue has more than 5 numbers\n",
                2},
        RunCase{"NulByteIsNotText",
                {"nul.non", "row3.txt"},
                "",
                "nonolist-cli: nul.non: not UTF-8 text (UTF-16 or binary?); save the puzzle as "
                "UTF-8\n"
                "nonolist-cli: row3.txt:3: row 3's clue needs more than 10 cells\n",
                2},
        RunCase{"ControlBytesQuotedVisibly",
                {"--count", "escape.non", "bad\nname\x1b", "two.non"},
                "two.non: 2\n",
                "nonolist-cli: escape.non:19: $'4,\\033[2J' is not a clue of numbers separated by "
                "commas\n"
                "nonolist-cli: $'bad\\nname\\033': cannot read the file: No such file or "
                "directory\n",
                2},
        RunCase{"StandardInputTwiceIsOnePuzzle",
                {"--count", "-", "-"},
                "standard input: 1\nstandard input: 1\n",
                "",
                0},
        RunCase{"OtherSize", {"small.non"}, "找到方案1\n空雷空\n空空空\n", "", 0},
        RunCase{"OtherSizeSeveralSolutions",
                {"two_by_two.non"},
                "找到方案1\n空雷\n雷空\n找到方案2\n雷空\n空雷\n注意，本次共有2种方案\n",
                "",
                0},
        RunCase{"OtherSizeRefusalNamesTheLength",
                {"wide_row.non"},
                "",
                "nonolist-cli: wide_row.non:4: row 1's clue needs more than 15 cells\n",
                2},
        RunCase{"MaxStopsTheListing",
                {"--max", "2", "ones5.non"},
                kOnesFirstTwo + "已达上限2种方案，停止查找\n",
                "",
                0},
        RunCase{"MaxAboveTheTotalListsAll", {"--max=5", "two.non"}, kTwo, "", 0},
        RunCase{"MaxCountUniqueness", {"--max", "2", "--count", "worked.non"}, "1\n", "", 0},
        RunCase{"MaxCountStopsAtTheMax",
                {"--count", "--max", "2", "ones5.non", "two.non"},
                "ones5.non: at least 2\ntwo.non: at least 2\n",
                "",
                0},
        // --max N stops the search at N solutions, whether or not there are more, at 10 x 10 as
        // at every other size; fewer than N is the exact total.
        RunCase{
            "MaxCountReachedAtTen", {"--max", "2", "--count", "two.non"}, "at least 2\n", "", 0},
        RunCase{"MaxCountReachedAtOtherSize",
                {"--max", "2", "--count", "two_by_two.non"},
                "at least 2\n",
                "",
                0},
        RunCase{"MaxCountAboveAtTen", {"--max", "3", "--count", "two.txt"}, "2\n", "", 0},
        RunCase{
            "MaxCountAboveAtOtherSize", {"--max", "3", "--count", "two_by_two.non"}, "2\n", "", 0},
        RunCase{"MaxListingReachedAtTen",
                {"--max", "2", "two.non"},
                Edit(kTwo, "注意，本次共有2种方案", "已达上限2种方案，停止查找"),
                "",
                0},
        RunCase{"MaxListingReachedAtOtherSize",
                {"--max", "2", "two_by_two.non"},
                "找到方案1\n空雷\n雷空\n找到方案2\n雷空\n空雷\n已达上限2种方案，停止查找\n",
                "",
                0},
        RunCase{"MaxListingAboveAtOtherSize",
                {"--max", "3", "two_by_two.non"},
                "找到方案1\n空雷\n雷空\n找到方案2\n雷空\n空雷\n注意，本次共有2种方案\n",
                "",
                0},
        RunCase{
            "MaxCountBelowTheTotal", {"--max", "1", "--count", "two.non"}, "at least 1\n", "", 0},
        RunCase{"CountOtherSize", {"--max", "1000", "--count", "ones5.non"}, "120\n", "", 0},
        RunCase{"MaxNeedsAPositiveNumber",
                {"--max", "0", "two.non"},
                "",
                "nonolist-cli: '--max' needs a whole number of 1 or more, not '0'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"Count", {"--count", "two.non"}, "2\n", "", 0},
        RunCase{"CountPastThirtyTwoBits", {"--count", "one_one.txt"}, "17849077140\n", "", 0},
        RunCase{"CountSeveralNamesEachFile",
                {"worked.txt", "--count", "two.non", "row3.txt", "none.txt"},
                "worked.txt: 1\ntwo.non: 2\nnone.txt: 0\n",
                "nonolist-cli: row3.txt:3: row 3's clue needs more than 10 cells\n",
                2},
        RunCase{"DoubleDashEndsOptions", {"--", "--count"}, kTwo, "", 0},
        RunCase{"UnknownOption",
                {"worked.txt", "--colour"},
                "",
                "nonolist-cli: unknown option '--colour'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"GridFormat",
                {"--format", "grid", "two_by_two.non"},
                "Solution 1\n#.\n.#\nSolution 2\n.#\n#.\n2 solutions in all\n",
                "",
                0},
        RunCase{"GridFormatStoppedAtMax",
                {"--format=grid", "--max", "1", "small.non", "two_by_two.non"},
                "==> small.non <==\nSolution 1\n#.#\n###\n"
                "Stopped after 1 solution, the most asked for\n\n"
                "==> two_by_two.non <==\nSolution 1\n#.\n.#\n"
                "Stopped after 1 solution, the most asked for\n",
                "",
                0},
        RunCase{"JsonFormat",
                {"--format", "json", "two_by_two.non", "none.txt", "small.non"},
                "{\"file\":\"two_by_two.non\",\"width\":2,\"height\":2,\"solutions\":"
                "[[\"#.\",\".#\"],[\".#\",\"#.\"]],\"count\":\"2\",\"complete\":true,"
                "\"verdict\":\"2 solutions\",\"stopped\":null}\n"
                "{\"file\":\"none.txt\",\"width\":10,\"height\":10,\"solutions\":[],"
                "\"count\":\"0\",\"complete\":true,\"verdict\":\"no solution\",\"stopped\":null}\n"
                "{\"file\":\"small.non\",\"width\":3,\"height\":2,\"solutions\":"
                "[[\"#.#\",\"###\"]],\"count\":\"1\",\"complete\":true,"
                "\"verdict\":\"unique\",\"stopped\":null}\n",
                "",
                0},
        RunCase{"JsonFormatCountStoppedAtMax",
                {"--format", "json", "--count", "--max", "2", "ones5.non", "-", "wide.non"},
                "{\"file\":\"ones5.non\",\"width\":5,\"height\":5,\"count\":\"2\","
                "\"complete\":false,\"verdict\":\"at least 2 solutions\",\"stopped\":\"max\"}\n"
                "{\"file\":\"standard input\",\"width\":10,\"height\":10,\"count\":\"1\","
                "\"complete\":true,\"verdict\":\"unique\",\"stopped\":null}\n"
                // A file that cannot be read has its object too.
                "{\"file\":\"wide.non\",\"error\":{\"line\":15,\"message\":"
                "\"the columns section has 10 clues instead of 15\"}}\n",
                "nonolist-cli: wide.non:15: the columns section has 10 clues instead of 15\n",
                2},
        RunCase{"JsonFormatEscapesTheName",
                {"--format", "json", "--count", "odd\x01name\xff.non"},
                "{\"file\":\"odd\\u0001name\xef\xbf\xbd.non\",\"width\":2,\"height\":2,"
                "\"count\":\"2\",\"complete\":true,\"verdict\":\"2 solutions\",\"stopped\":null}\n",
                "",
                0},
        RunCase{"FormatUnknown",
                {"--format", "xml", "two.non"},
                "",
                "nonolist-cli: '--format' needs text, grid, json or svg, not 'xml'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"FormatMissing",
                {"two.non", "--format"},
                "",
                "nonolist-cli: option '--format' needs text, grid, json or svg\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"ToNon", {"--to-non", "worked.txt"}, kWorkedAsNon, "", 0},
        // What names the puzzle and its source is kept; the goal, a solution, is not.
        RunCase{"ToNonKeepsTitleAuthorCopyrightAndLicence",
                {"--to-non", "noted.non"},
                "catalogue \"#7\"\nTitle \"Two\"\nby A. N. Other\ncopyright \"(c) 2024\"\n"
                "license CC-BY-4.0\n" +
                    kTwoByTwoNon,
                "",
                0},
        RunCase{
            "ToNonKeepsXmlTitleAuthorAndCopyright",
            {"--to-non", "noted.xml"},
            "title \"The 'two' puzzle\"\nby \"A. N. Other\"\ncopyright \"© 2024\"\n" + kTwoByTwoNon,
            "",
            0},
        RunCase{"ToNonSeveralHeadedAndSeparated",
                {"--to-non", "small.non", "gone.txt", "-"},
                "==> small.non <==\nwidth 3\nheight 2\nrows\n1,1\n3\ncolumns\n2\n1\n2\n\n"
                "==> standard input <==\ntitle \"The worked example\"\n" +
                    kWorkedAsNon,
                "nonolist-cli: gone.txt: cannot read the file: No such file or directory\n",
                2},
        RunCase{"ToNonEmptyLinesAreZero",
                {"--to-non", "wide_row.non"},
                "",
                "nonolist-cli: wide_row.non:4: row 1's clue needs more than 15 cells\n",
                2},
        RunCase{"ToNonWithCount",
                {"--count", "--to-non", "two.non"},
                "",
                "nonolist-cli: '--to-non' cannot be used with '--count'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"ToNonWithFormat",
                {"--to-non", "--format=json", "two.non"},
                "",
                "nonolist-cli: '--to-non' cannot be used with '--format'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"JobsNeedsANumberInRange",
                {"--jobs", "257", "two.non"},
                "",
                "nonolist-cli: '--jobs' needs a whole number from 1 to 256, not '257'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"JobsZero",
                {"--jobs=0", "two.non"},
                "",
                "nonolist-cli: '--jobs' needs a whole number from 1 to 256, not '0'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"CheckUnique",
                {"--check", "worked.non"},
                "size: 10 x 10\nverdict: unique\nline logic: solves it\n"
                "difficulty: line logic\neffort: 6 rounds of line logic\n",
                "",
                0},
        RunCase{"CheckNeedsProbing",
                {"--check", "probing.non"},
                "size: 5 x 5\nverdict: unique\nline logic: settles 7 of 25 cells\n"
                "probing: solves the rest\ndifficulty: probing\n"
                "effort: 2 rounds of line logic, then 2 probes in 2 rounds of probing\n",
                "",
                0},
        RunCase{"CheckSeveralSolutions", {"--check", "two_by_two.non"}, kTwoByTwoCheck, "", 0},
        RunCase{"CheckNoSolution",
                {"--check", "none.txt"},
                "size: 10 x 10\nverdict: no solution\nline logic: shows there is no solution\n",
                "",
                0},
        RunCase{"StepsSeveralFilesHeadedAndSeparated",
                {"--steps", "small.non", "two_by_two.non", "row3.txt"},
                "==> small.non <==\n" + kSmallSteps + "\n==> two_by_two.non <==\n" +
                    kTwoByTwoCheck + "line logic steps: none\n",
                "nonolist-cli: row3.txt:3: row 3's clue needs more than 10 cells\n",
                2},
        RunCase{"CheckAsJson",
                {"--check", "--format", "json", "two_by_two.non", "none.txt"},
                "{\"file\":\"two_by_two.non\",\"width\":2,\"height\":2,\"verdict\":"
                "\"2 solutions\",\"count\":\"2\",\"complete\":true,\"stopped\":null,\"line_logic\":"
                "{\"settled\":0,\"solves\":false,\"dead_end\":false,\"rounds\":1},\"probing\":"
                "{\"settled\":0,\"solves\":false,\"dead_end\":false,\"rounds\":1,\"probes\":8},"
                "\"difficulty\":null,\"trivial\":false,\"goal\":null,"
                "\"solutions\":[[\"#.\",\".#\"],[\".#\",\"#.\"]],\"differing\":4,"
                "\"differing_complete\":true,\"cells\":[\"??\",\"??\"]}\n"
                "{\"file\":\"none.txt\",\"width\":10,\"height\":10,\"verdict\":"
                "\"no solution\",\"count\":\"0\",\"complete\":true,\"stopped\":null,\"line_logic\":"
                "{\"settled\":100,\"solves\":false,\"dead_end\":true,\"rounds\":2},"
                "\"probing\":null,\"difficulty\":null,\"trivial\":false,\"goal\":null,"
                "\"solutions\":[]}\n",
                "",
                0},
        RunCase{"StepsAsJson",
                {"--steps", "--format=json", "small.non"},
                "{\"file\":\"small.non\",\"width\":3,\"height\":2,\"verdict\":\"unique\","
                "\"count\":\"1\",\"complete\":true,\"stopped\":null,\"line_logic\":{\"settled\":6,"
                "\"solves\":true,\"dead_end\":false,\"rounds\":1},\"probing\":null,"
                "\"difficulty\":\"line logic\",\"trivial\":true,\"goal\":null,"
                "\"solutions\":[[\"#.#\",\"###\"]],\"steps\":[{\"line\":"
                "\"row\",\"number\":1,\"runs\":[1,3],\"gaps\":[2],\"dead_end\":false},"
                "{\"line\":\"row\",\"number\":2,\"runs\":[1,2,3],\"gaps\":[],"
                "\"dead_end\":false}]}\n",
                "",
                0},
        RunCase{"CheckWithGridFormatIsTheReport",
                {"--format", "grid", "--check", "two_by_two.non"},
                kTwoByTwoCheck,
                "",
                0},
        RunCase{"CheckShowsTheGoalBesideASolution",
                {"--check", "goal_two.non"},
                "size: 2 x 2\nverdict: several solutions\ngoal: a solution, one of several\n"
                "line logic: settles 0 of 4 cells\nprobing: settles 0 of 4 cells\n"
                "cells that differ between solutions: 4 of 4\n"
                "# a run in every solution, . a gap in every solution, ? differs:\n"
                "  1\n1 ??\n  ??\n"
                "the goal and a solution that differs from it, side by side:\n"
                "  1      1\n1 .#   1 #.\n  #.     .#\ncount: 2 solutions\n",
                "",
                0},
        RunCase{"CheckSaysWhereTheGoalIsNotASolution",
                {"--check", "--format", "json", "goal_off.non"},
                "{\"file\":\"goal_off.non\",\"width\":2,\"height\":2,\"verdict\":"
                "\"2 solutions\",\"count\":\"2\",\"complete\":true,\"stopped\":null,\"line_logic\":"
                "{\"settled\":0,\"solves\":false,\"dead_end\":false,\"rounds\":1},\"probing\":"
                "{\"settled\":0,\"solves\":false,\"dead_end\":false,\"rounds\":1,\"probes\":8},"
                "\"difficulty\":null,\"trivial\":false,\"goal\":{\"solution\":false,"
                "\"rows_off\":[1,2],\"columns_off\":[]},"
                "\"solutions\":[[\"#.\",\".#\"],[\".#\",\"#.\"]],\"differing\":4,\"differing_"
                "complete\":true,"
                "\"cells\":[\"??\",\"??\"]}\n",
                "",
                0},
        RunCase{"SuggestForAPicture",
                {"--suggest", "diagonal.txt"},
                "size: 2 x 2\ndesign: the file's picture\n"
                "design: 4 of 4 cells differ between solutions\n"
                "+ a cell turned to a run, - a cell turned to a gap, # and . unchanged:\n"
                "suggestion 1: 1 change, one solution; line logic alone solves it\n"
                "changes: row 1, column 1 to a gap\n  1\n1 -.\n  .#\n"
                "suggestion 2: 1 change, one solution; line logic alone solves it\n"
                "changes: row 1, column 2 to a run\n  1\n1 #+\n  .#\n"
                "suggestion 3: 1 change, one solution; line logic alone solves it\n"
                "changes: row 2, column 1 to a run\n  1\n1 #.\n  +#\n",
                "",
                0},
        RunCase{"SuggestNothingForALineLogicDesign",
                {"--suggest", "small.non", "goal_off.non"},
                "==> small.non <==\nsize: 3 x 2\ndesign: the first solution of the clues\n"
                "design: unique, and line logic alone solves it: nothing to change\n"
                "\n==> goal_off.non <==\nsize: 2 x 2\ndesign: the file's picture\n"
                "the picture is not a solution of the file's clues: the suggestions are for the "
                "picture's own clues\n"
                "design: unique, and line logic alone solves it: nothing to change\n",
                "",
                0},
        RunCase{"SvgTakesOneFile",
                {"--format=svg", "worked.non", "two.non"},
                "",
                "nonolist-cli: '--format svg' takes one FILE: one sheet\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"SvgWithCheck",
                {"--check", "--format", "svg", "worked.non"},
                "",
                "nonolist-cli: '--format svg' cannot be used with '--check'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"SuggestWithCheck",
                {"--suggest", "--steps", "worked.non"},
                "",
                "nonolist-cli: '--suggest' cannot be used with '--steps'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"SuggestWithMax",
                {"--max=2", "--suggest", "worked.non"},
                "",
                "nonolist-cli: '--suggest' cannot be used with '--max'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"CheckWithCount",
                {"--check", "--count", "worked.non"},
                "",
                "nonolist-cli: '--check' cannot be used with '--count'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"CheckWithToNon",
                {"--to-non", "--check", "worked.non"},
                "",
                "nonolist-cli: '--check' cannot be used with '--to-non'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"StepsWithCount",
                {"--count", "--steps", "worked.non"},
                "",
                "nonolist-cli: '--steps' cannot be used with '--count'\n"
                "Try 'nonolist-cli --help' for more information.\n",
                2},
        RunCase{"Help", {"--help", "worked.txt"}, HelpText(), "", 0},
        RunCase{"Version", {"--version"}, "nonolist-cli " NONOLIST_VERSION "\n", "", 0}),
    CaseName());

// A dead output stops the run at its first failed write, even in the middle of listing
// 17849077140 solutions, with one message and status 1.
TEST(RunCommandLineOutputTest, StopsAtTheFirstFailedWrite) {
  TRunResult result = RunInProcess({"one_one.txt"}, nullptr, "/dev/full");
  EXPECT_EQ(result.err, "nonolist-cli: cannot write to standard output: No space left on device\n");
  EXPECT_EQ(result.status, 1);
}

// The listing in --format grid's words: each line of the window's listing in English.
std::string AsGrid(const std::string& listing) {
  std::istringstream lines(listing);
  std::string grid;
  for (std::string line; std::getline(lines, line);) {
    const auto replace = [&](const std::string& from, const std::string& to) {
      for (std::size_t at; (at = line.find(from)) != std::string::npos;)
        line.replace(at, from.size(), to);
    };
    if (line.starts_with("注意，本次共有")) {
      line = line.substr(std::string("注意，本次共有").size());
      replace("种方案", " solutions in all");
    }
    replace("找到方案", "Solution ");
    replace("空", "#");
    replace("雷", ".");
    grid += line + "\n";
  }
  return grid;
}

// The three formats say the same: the grid is the listing in other words, and the JSON line
// parses and holds the listing's grids, its count and its verdict.
TEST(OutputFormatsTest, GridAndJsonHoldTheListing) {
  for (const std::string name : {"two.non", "ones5.non", "small.non", "none.txt", "worked.txt"}) {
    SCOPED_TRACE(name);
    const std::string grid = RunInProcess({"--format", "grid", name}).out;
    EXPECT_EQ(grid, AsGrid(RunInProcess({name}).out));
    const std::string json_line = RunInProcess({"--format", "json", name}).out;
    ASSERT_TRUE(json_line.ends_with("}\n"));
    EXPECT_EQ(json_line.find('\n'), json_line.size() - 1);
    const nlohmann::json json = nlohmann::json::parse(json_line);
    std::string from_json;
    const auto& solutions = json.at("solutions");
    for (std::size_t i = 0; i < solutions.size(); ++i) {
      from_json += "Solution " + std::to_string(i + 1) + "\n";
      for (const auto& row : solutions[i]) from_json += row.get<std::string>() + "\n";
    }
    if (solutions.size() > 1) from_json += std::to_string(solutions.size()) + " solutions in all\n";
    EXPECT_EQ(from_json, grid);
    EXPECT_EQ(json.at("file"), name);
    EXPECT_EQ(json.at("count"), std::to_string(solutions.size()));
    EXPECT_EQ(json.at("complete"), true);
    EXPECT_EQ(json.at("height").get<std::size_t>(), solutions.empty() ? 10 : solutions[0].size());
    EXPECT_EQ(json.at("verdict"), solutions.empty() ? "no solution"
                                  : solutions.size() == 1
                                      ? "unique"
                                      : std::to_string(solutions.size()) + " solutions");
  }
}

// With several jobs, every output is the one a single job writes, in the order of the files:
// listings, counts, grids and JSON, bad files' messages among them.
TEST(RunCommandLineJobsTest, WriteWhatOneJobWritesInFileOrder) {
  const std::vector<std::string> files = {
      "ones5.non", "worked.txt", "gone.txt", "two.non",   "wide.non",      "none.txt",
      "-",         "small.non",  "row3.txt", "ones5.non", "two_by_two.non"};
  for (const std::vector<std::string>& mode :
       std::vector<std::vector<std::string>>{{},
                                             {"--count"},
                                             {"--format", "grid", "--max", "7"},
                                             {"--format", "json"},
                                             {"--to-non"}}) {
    std::vector<std::string> args = mode;
    args.insert(args.end(), files.begin(), files.end());
    args.push_back("--jobs=1");
    const TRunResult one = RunInProcess(args);
    for (const std::string jobs : {"2", "3", "11"}) {
      args.back() = "--jobs=" + jobs;
      const TRunResult several = RunInProcess(args);
      EXPECT_EQ(several.out, one.out) << args.front() << " --jobs " << jobs;
      EXPECT_EQ(several.err, one.err) << args.front() << " --jobs " << jobs;
      EXPECT_EQ(several.status, 2);
    }
  }
}

// Ctrl-C during a 10 x 10 listing with several jobs: the file in its turn is written as far as it
// was listed, in whole solutions; the file being read when Ctrl-C came is written as far as it
// got, and the file not begun is named. The signal comes from the second file's reading once the
// first has been read, so no timing decides it.
TEST(RunCommandLineJobsTest, InterruptedWritesWholeSolutionsAndNamesTheFilesNotBegun) {
  TStopSignal stop;
  std::mutex mutex;
  std::condition_variable first_read;
  bool read_first = false;
  TInputReader files = FileReader();
  TInputReader read = [&](const std::string& name) -> std::variant<std::string, TReadFailure> {
    if (name == "ctrl-c.non") {
      std::unique_lock lock(mutex);
      first_read.wait(lock, [&] { return read_first; });
      stop.Request();
      return kFiles.at("two.non");
    }
    if (name == "one_one.txt") {
      std::lock_guard lock(mutex);
      read_first = true;
      first_read.notify_all();
    }
    return files(name);
  };
  TRunResult result =
      RunInProcess({"--jobs", "2", "one_one.txt", "ctrl-c.non", "two.non"}, &stop, nullptr, read);
  EXPECT_EQ(result.status, 130);
  EXPECT_EQ(result.err, "nonolist-cli: two.non: not started\nnonolist-cli: interrupted\n");
  ASSERT_TRUE(result.out.starts_with("==> one_one.txt <==\n"));
  const std::size_t second = result.out.find("\n==> ctrl-c.non <==\n");
  ASSERT_NE(second, std::string::npos);
  // The header, then solutions of a header and ten rows.
  const std::string first = result.out.substr(0, second);  // without the blank line
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n') % 11, 1);
  EXPECT_EQ(result.out.find("==> two.non <==", second), std::string::npos);
  EXPECT_TRUE(result.out.ends_with("\n"));
}

// Ctrl-C: nothing more is searched, and the run says it was interrupted.
TEST(RunCommandLineOutputTest, StopsWhenInterrupted) {
  TStopSignal stop;
  stop.Request();
  TRunResult result = RunInProcess({"--count", "two.non", "worked.txt"}, &stop);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "nonolist-cli: interrupted\n");
  EXPECT_EQ(result.status, 130);
}

// --suggest --format json: one object a file, each suggestion's flips counted from 1 and marked
// on its picture, best first.
TEST(SuggestJsonTest, HoldsEachSuggestionsFlipsAndWhatItDoes) {
  TRunResult result =
      RunInProcess({"--suggest", "--format", "json", "diagonal.txt", "probing.non"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<nlohmann::json> objects;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["file"], "diagonal.txt");
  EXPECT_EQ(objects[0]["design"], "goal");
  EXPECT_EQ(objects[1]["design"], "first solution");
  EXPECT_EQ(objects[1]["open"], 0);
  EXPECT_EQ(objects[1]["line_logic"], false);
  for (const nlohmann::json& object : objects) {
    ASSERT_FALSE(object["suggestions"].empty());
    EXPECT_TRUE(object["line_logic_found"]);
    std::size_t fewest = object["suggestions"][0]["flip"].size();
    for (const nlohmann::json& suggestion : object["suggestions"]) {
      EXPECT_EQ(suggestion["solutions"], 1);
      EXPECT_EQ(suggestion["open"], 0);
      EXPECT_GE(suggestion["flip"].size(), fewest);
      std::size_t marked = 0;
      for (const nlohmann::json& row : suggestion["picture"]) {
        const std::string cells = row;
        marked += static_cast<std::size_t>(
            std::count_if(cells.begin(), cells.end(), [](char c) { return c == '+' || c == '-'; }));
      }
      EXPECT_EQ(marked, suggestion["flip"].size());
      for (const nlohmann::json& flip : suggestion["flip"]) {
        const int row = flip[0];
        const int column = flip[1];
        ASSERT_TRUE(1 <= row && row <= object["height"] && 1 <= column &&
                    column <= object["width"]);
        const std::string cells = suggestion["picture"][static_cast<std::size_t>(row - 1)];
        EXPECT_TRUE(cells[static_cast<std::size_t>(column - 1)] == '+' ||
                    cells[static_cast<std::size_t>(column - 1)] == '-');
      }
    }
  }
}

// Ctrl-C during a check: no report, and the run says it was interrupted.
TEST(RunCommandLineOutputTest, CheckStopsWhenInterrupted) {
  TStopSignal stop;
  stop.Request();
  TRunResult result = RunInProcess({"--check", "ones5.non"}, &stop);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "nonolist-cli: interrupted\n");
  EXPECT_EQ(result.status, 130);
}

}  // namespace
