/*
 * Runs the GO command on ten-by-ten puzzles and compares the whole listing, line for line, with an
 * expected one. Clue texts go through ClueBoxes into RunGoCommand, which fills a TLineList and
 * leaves its total in the global SolutionCount; CountSolutions likewise takes no puzzle and works
 * on the clues last loaded. Because of that shared state, a test has to check these globals right
 * after the run they describe. Case tables cover full listings, bounded listings and refused
 * clues, while single tests cover huge counts, stopping and reusing a listing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "go_command/puzzle_state.h"
#include "test_support.h"

namespace {

const std::vector<std::string> kZeros(10, "0");

// A solution block: its header and its ten rows drawn in R and G.
std::vector<std::string> Block(int number, std::vector<std::string_view> rows) {
  // The header comes first, so a block of ten rows is eleven lines.
  std::vector<std::string> lines{SolutionHeader(number)};
  for (std::string_view row : rows) lines.push_back(Glyphs(row));
  return lines;
}

// Puts the parts end to end in the order given, so a total line can follow the blocks it belongs
// to.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

const std::vector<std::string_view> kAllGaps(10, "GGGGGGGGGG");

// The listing is the complete output: a single solution has no total line after it, two or more
// solutions end with one, and no solution means no lines at all.
struct SearchCase {
  const char* name;
  TClueTexts puzzle;
  std::vector<std::string> listing;
};

class SearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, ListsEverySolutionInOrder) {
  EXPECT_EQ(Listing(GetParam().puzzle), GetParam().listing);
}

// In TwoSolutions, rows 9 and 10 share columns 1 and 2, and the solution with row 9's run further
// left must come first. Unsolvable asks for a run cell in row 1 while all columns ask for none.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, SearchTest,
    testing::Values(
        SearchCase{"DefaultTexts", Puzzle(kZeros, kZeros), Block(1, kAllGaps)},
        SearchCase{"EmptyBoxes", Puzzle(std::vector<std::string>(10), std::vector<std::string>(10)),
                   Block(1, kAllGaps)},
        SearchCase{
            "TwoSolutions",
            Puzzle({"0", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
                   {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"}),
            Join({Block(1, {"GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                            "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "RGGGGGGGGG", "GRGGGGGGGG"}),
                  Block(2, {"GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                            "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GRGGGGGGGG", "RGGGGGGGGG"}),
                  {"注意，本次共有2种方案"}})},
        SearchCase{
            "Unsolvable", Puzzle({"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, kZeros), {}},
        SearchCase{
            "Worked",
            Puzzle({"1 2 1", "5 4", "1 2 4", "2 1 2", "1 1 1 3", "5 4", "1 2 2 1", "2 1 1", "4 1",
                    "1 1 2 2"},
                   {"6 2", "2 1 1 1", "2 3 1", "4 5", "2 2 1", "1 1", "3 5", "3 3", "2 2 1 1",
                    "2 3 1"}),
            Block(1, {"GRGRRGGRGG", "RRRRRGRRRR", "RGRRGGRRRR", "RRGRGRRGGG", "RGRGRGGRRR",
                      "RRRRRGRRRR", "RGRRGGRRGR", "GGGRRGRGRG", "RRRRGGRGGG", "RGGRGRRGRR"})},
        // The all-run row must be placed once, not restarted forever.
        SearchCase{
            "RowOfTen",
            Puzzle({"10", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                   std::vector<std::string>(10, "1")),
            Block(1, {"RRRRRRRRRR", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                      "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG"})},
        SearchCase{"ColumnOfTen",
                   Puzzle(std::vector<std::string>(10, "1"),
                          {"0", "0", "0", "0", "0", "0", "0", "0", "0", "10"}),
                   Block(1, std::vector<std::string_view>(10, "GGGGGGGGGR"))}),
    CaseName());

// --- A bounded listing: the first solutions, then how many were left out
// --------------------------

const TClueTexts kTwoSolutions = Puzzle({"0", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
                                        {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"});
// Header and rows without the total line, so a bounded case can add its own closing lines.
const std::vector<std::string> kFirstOfTwo =
    Block(1, {"GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
              "GGGGGGGGGG", "GGGGGGGGGG", "RGGGGGGGGG", "GRGGGGGGGG"});

struct BoundCase {
  const char* name;
  // Limits what is printed, not what is counted: with 0 the listing has no block, yet both
  // solutions are still reported as left out.
  int64_t listed_limit;
  std::vector<std::string> listing;
};

class BoundedListingTest : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundedListingTest, ListsUpToTheBoundAndCountsTheRest) {
  TLineList listing;
  // Calls the command directly because the Listing helper passes no limit.
  RunGoCommand(ClueBoxes(kTwoSolutions), listing, GetParam().listed_limit);
  EXPECT_EQ(listing.lines, GetParam().listing);
  EXPECT_EQ(SolutionCount, 2);
}

// With limit 2 nothing is left out, so the output equals the unbounded listing and has no left-out
// line. With limit 1 the first block is followed by "1 left out" and then the total of 2.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BoundedListingTest,
    testing::Values(BoundCase{"AtTheCount", 2, Listing(kTwoSolutions)},
                    BoundCase{"OneUnder", 1,
                              Join({kFirstOfTwo, {"另有1种方案未列出", "注意，本次共有2种方案"}})},
                    BoundCase{"NothingListed", 0, {"另有2种方案未列出", "注意，本次共有2种方案"}}),
    CaseName());

// Every row and column "1 1" allows 17849077140 solutions, more than 32 bits hold (a plain count
// over the columns' progress agrees); the total must not wrap.
TEST(BoundedListingTest, CountsPastThirtyTwoBits) {
  const std::vector<std::string> pairs(10, "1 1");
  TLineList listing;
  // The limit of 0 keeps billions of blocks out of the listing. Cut to 32 bits, the total would
  // show as 669207956.
  RunGoCommand(ClueBoxes(Puzzle(pairs, pairs)), listing, 0);
  EXPECT_EQ(SolutionCount, 17849077140);
  // Counts again from the clues the run above loaded, so no other puzzle may be loaded in between.
  EXPECT_EQ(CountSolutions(), 17849077140);
  EXPECT_EQ(listing.lines, (std::vector<std::string>{"另有17849077140种方案未列出",
                                                     "注意，本次共有17849077140种方案"}));
}

// A stop raised from outside ends even a search of billions of solutions at once, and says so;
// the next run is whole again.
TEST(BoundedListingTest, StopsWhenAsked) {
  const std::vector<std::string> pairs(10, "1 1");
  TStopSignal stop;
  // Requested before the run starts, so the result does not depend on timing.
  stop.Request();
  TLineList listing;
  EXPECT_FALSE(RunGoCommand(ClueBoxes(Puzzle(pairs, pairs)), listing, 10, &stop));
  // Reuses the same listing, so whatever the stopped run left in it must be gone; the limit of 10
  // is above the two solutions and leaves none out.
  EXPECT_TRUE(RunGoCommand(ClueBoxes(kTwoSolutions), listing, 10, nullptr));
  EXPECT_EQ(listing.lines, Listing(kTwoSolutions));
}

// LoadClues gives nullopt when it accepts the clues. The ASSERT ends the test otherwise, since a
// count would then say nothing about this puzzle.
TEST(SearchStateTest, CountsWithoutListing) {
  ASSERT_EQ(LoadClues(ClueBoxes(Puzzle({"0", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
                                       {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"}))),
            std::nullopt);
  EXPECT_EQ(CountSolutions(), 2);
}

// The returned listing is dropped on purpose; the run is made for the state it leaves behind. Once
// all solutions are found, row 1 has no arrangement left to try, and its code shows that.
TEST(SearchStateTest, CountsSolutionsAndExhaustsRowOne) {
  Listing(Puzzle({"0", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
                 {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(SolutionCount, 2);
  EXPECT_EQ(RowLines[1].Code, CodeExhausted);
}

// --- Refusals: a clue that cannot be searched gives one line and no search ----------------------

struct RefusalCase {
  const char* name;
  int box;  // 1..20
  const char* text;
  int other_box;  // a second bad box, or 0
  const char* other_text;
  const char* message;          // under a Chinese locale
  const char* english_message;  // under any other
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, ListsOnlyTheMessage) {
  const RefusalCase& refusal = GetParam();
  // Starts from a puzzle that has a solution, so a refusal can come only from the boxes
  // overwritten below.
  TClueTexts texts = Puzzle(kZeros, kZeros);
  // Boxes count from 1 and texts from 0, rows before columns: box 11 is texts[10], the clue of
  // column 1.
  texts[static_cast<std::size_t>(refusal.box - 1)] = refusal.text;
  if (refusal.other_box > 0)
    texts[static_cast<std::size_t>(refusal.other_box - 1)] = refusal.other_text;
  {
    // The inner braces end the Chinese locale object before the English one is made, so the two
    // never overlap.
    const TScopedLocale chinese(kChineseLocale);
    EXPECT_EQ(Listing(texts), std::vector<std::string>{refusal.message});
  }
  // A refused puzzle must also reset the total, not keep the one from an earlier run.
  EXPECT_EQ(SolutionCount, 0);
  const TScopedLocale english(kEnglishLocale);
  EXPECT_EQ(Listing(texts), std::vector<std::string>{refusal.english_message});
}

// Gaps count towards the length: "5 5" needs 5 + 1 + 5 = 11 cells, and so does "6,4". 4294967299
// is 2^32 + 3 and would pass as a 3 if it wrapped. Six ones also need 11 cells, but the message
// about too many numbers wins; six zeros are refused for their number too. With two bad boxes the
// lower box is reported, whatever its fault: box 4 before 15, box 10 before 11.
INSTANTIATE_TEST_SUITE_P(
    Clues, RefusalTest,
    testing::Values(RefusalCase{"RowTooLong", 3, "11", 0, "", "第3行的提示超出10格",
                                "row 3's clue needs more than 10 cells"},
                    RefusalCase{"RowRunsAndGapsTooLong", 10, "5 5", 0, "", "第10行的提示超出10格",
                                "row 10's clue needs more than 10 cells"},
                    RefusalCase{"ColumnTooLong", 11, "6,4", 0, "", "第1列的提示超出10格",
                                "column 1's clue needs more than 10 cells"},
                    RefusalCase{"HugeNumberDoesNotWrap", 2, "4294967299", 0, "",
                                "第2行的提示超出10格", "row 2's clue needs more than 10 cells"},
                    RefusalCase{"RowTooManyNumbers", 1, "1 1 1 1 1 1", 0, "",
                                "第1行的提示多于5个数", "row 1's clue has more than 5 numbers"},
                    RefusalCase{"ColumnTooManyNumbers", 20, "0 0 0 0 0 0", 0, "",
                                "第10列的提示多于5个数",
                                "column 10's clue has more than 5 numbers"},
                    RefusalCase{"FirstBoxInBoxOrder", 15, "1 1 1 1 1 1", 4, "12",
                                "第4行的提示超出10格", "row 4's clue needs more than 10 cells"},
                    RefusalCase{"RowsBeforeColumns", 11, "99", 10, "1 1 1 1 1 1 1",
                                "第10行的提示多于5个数", "row 10's clue has more than 5 numbers"},
                    RefusalCase{"SuperscriptDigit", 5, "2²", 0, "",
                                "第5行的提示里的\"²\"不是十进制数字，请改用0到9",
                                "row 5's clue holds \"²\", which is not a decimal digit; write the "
                                "number with 0 to 9"}),
    CaseName());

TEST(RefusalTest, ReplacesAnEarlierListing) {
  const TScopedLocale chinese(kChineseLocale);
  TLineList listing;
  RunGoCommand(ClueBoxes(Puzzle(kZeros, kZeros)), listing);
  TClueTexts texts = Puzzle(kZeros, kZeros);
  texts[0] = "11";
  // The first run left a solution block in this listing; the refusal must replace it, not be added
  // after it.
  RunGoCommand(ClueBoxes(texts), listing);
  EXPECT_EQ(listing.lines, std::vector<std::string>{"第1行的提示超出10格"});
}

}  // namespace
