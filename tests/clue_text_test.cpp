#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "go_command/puzzle_state.h"
#include "puzzle/clue_text.h"
#include "test_support.h"

namespace {

// Reads one text the way ReadClues reads a box: count the numbers, then take that many.
TClue ReadText(std::string text) {
  TClue clue;
  clue.Count = CountNumbers(text);
  for (int j = 1; j <= clue.Count; ++j) clue.Blocks[j] = TakeNumber(text);
  return clue;
}

struct TextCase {
  const char* name;
  const char* text;
  TClue clue;
};

class ClueTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ClueTextTest, ReadsDigitGroupsWithZerosMovedToTheEnd) {
  EXPECT_EQ(ReadText(GetParam().text), GetParam().clue);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClueTextTest,
    testing::Values(
        TextCase{"DefaultZero", "0", Clue({0})}, TextCase{"Empty", "", Clue({})},
        TextCase{"Spaces", "3 1 2", Clue({3, 1, 2})},
        TextCase{"ZeroBetween", "1 0 2", Clue({1, 2, 0})},
        TextCase{"LeadingZeros", "0 0 5", Clue({5, 0, 0})},
        TextCase{"ZeroFirst", "0 3", Clue({3, 0})}, TextCase{"ZeroLast", "3 0", Clue({3, 0})},
        TextCase{"DoubleZero", "00 7", Clue({7, 0})}, TextCase{"Comma", "2,3", Clue({2, 3})},
        TextCase{"DoubleComma", "7,,8", Clue({7, 8})}, TextCase{"Letters", "a1b2", Clue({1, 2})},
        TextCase{"MinusIsADelimiter", "-3", Clue({3})}, TextCase{"TwoDigits", "12", Clue({12})},
        TextCase{"NoDigits", "x", Clue({})}, TextCase{"FullWidthDigits", "３ ４", Clue({3, 4})},
        TextCase{"ChineseDelimiters", "3空4，1", Clue({3, 4, 1})},
        // An input method's full-width mode: the digits are digits, its punctuation separates.
        TextCase{"FullWidthComma", "１，２，１", Clue({1, 2, 1})},
        TextCase{"IdeographicSpace", "５　４", Clue({5, 4})},
        TextCase{"IdeographicComma", "１、２、４", Clue({1, 2, 4})},
        TextCase{"FullWidthHyphen", "２－１－２", Clue({2, 1, 2})},
        TextCase{"FullWidthTwoDigits", "１２", Clue({12})},
        TextCase{"FullWidthZeroMovesToTheEnd", "０ ３", Clue({3, 0})},
        TextCase{"MixedWidthsOneNumber", "1２", Clue({12})},
        TextCase{"FullWidthAfterAsciiComma", "3,４", Clue({3, 4})},
        TextCase{"FullWidthLetterSeparates", "１ａ２", Clue({1, 2})},
        // Every decimal digit Unicode knows (General Category Nd) is its digit.
        TextCase{"ArabicIndicDigitInAnAsciiNumber", "1٣2", Clue({132})},
        TextCase{"ArabicIndicDigits", "٣ ١٠", Clue({3, 10})},
        TextCase{"ExtendedArabicIndicDigits", "۴،۵", Clue({4, 5})},
        TextCase{"DevanagariDigits", "१२ ३", Clue({12, 3})},
        TextCase{"MathematicalBoldDigits", "\U0001D7D1 \U0001D7CF", Clue({3, 1})},
        TextCase{"CutArabicIndicDigitSeparates", "1\xD9", Clue({1})},
        TextCase{"CutFullWidthDigitSeparates", "1\xEF\xBC", Clue({1})},
        TextCase{"FullWidthTooLargeSaturates", "４２９４９６７２９９", Clue({2147483647})},
        TextCase{"TooLargeSaturates", "4294967299", Clue({2147483647})}),
    CaseName());

TEST(TakeNumberTest, RemovesTheNumberAndTheDelimiterAfterIt) {
  std::string text = "  12, 3";
  EXPECT_EQ(TakeNumber(text), 12);
  EXPECT_EQ(text, " 3");
  EXPECT_EQ(TakeNumber(text), 3);
  EXPECT_EQ(text, "");
  EXPECT_EQ(TakeNumber(text), 0);
}

// The runs of a clue as every front end reads them, for texts typed in full-width mode.
struct RunsCase {
  const char* name;
  const char* text;
  TRuns runs;
};

class RunsOfTextTest : public testing::TestWithParam<RunsCase> {};

TEST_P(RunsOfTextTest, ReadsFullWidthDigitsAsDigits) {
  EXPECT_EQ(RunsOfText(GetParam().text), GetParam().runs);
  EXPECT_EQ(CountNumbers(GetParam().text), static_cast<int32_t>(GetParam().runs.size()));
}

INSTANTIATE_TEST_SUITE_P(Texts, RunsOfTextTest,
                         testing::Values(RunsCase{"WorkedRow1", "１，２，１", {1, 2, 1}},
                                         RunsCase{"Ascii", "1,2,1", {1, 2, 1}},
                                         RunsCase{"FullWidthSpace", "１０　２", {10, 2}},
                                         RunsCase{"FullStop", "３。１", {3, 1}},
                                         RunsCase{"NoDigits", "，、　", {}}),
                         CaseName());

TEST(ReadCluesTest, BoxNameDecidesRowOrColumn) {
  std::vector<TComponent> boxes =
      ClueBoxes(Puzzle(std::vector<std::string>(10, "0"), std::vector<std::string>(10, "0")));
  boxes[2].Text = "1 2";   // Edit3
  boxes[12].Text = "4 5";  // Edit13
  ResetPuzzleState();
  EXPECT_EQ(ReadClues(boxes), std::nullopt);
  for (int i = 1; i <= kGridSize; ++i) {
    EXPECT_EQ(RowClues[i], i == 3 ? Clue({1, 2}) : Clue({0})) << "row " << i;
    EXPECT_EQ(ColClues[i], i == 3 ? Clue({4, 5}) : Clue({0})) << "column " << i;
  }
}

TEST(ReadCluesTest, PassesOverOtherClassesAndNames) {
  std::vector<TComponent> components = {
      {"QPlainTextEdit", "Memo1", ""},
      {"QPushButton", "Button1", ""},
      {"TClueLineEdit", "Edit1", "5"},  // a subclass of the edit class is not a clue box
      {std::string(kEditBoxClass), "Edit21", "5"},
      {std::string(kEditBoxClass), "EditX", "5"},
      {std::string(kEditBoxClass), "Edit2", "2 2"},
  };
  ResetPuzzleState();
  EXPECT_EQ(ReadClues(components), std::nullopt);
  EXPECT_EQ(RowClues[1], Clue({}));
  EXPECT_EQ(RowClues[2], Clue({2, 2}));
}

// A character with a digit value that is no decimal digit is refused with a word, not read as
// a separator that would leave the clue empty.
TEST(ReadCluesTest, RefusesDigitsThatAreNotDecimal) {
  for (const char* text : {"²", "3²", "①", "₃"}) {
    std::vector<TComponent> boxes = {{std::string(kEditBoxClass), "Edit13", text}};
    ResetPuzzleState();
    const std::string digit = std::string(text).substr(std::string(text).starts_with("3") ? 1 : 0);
    EXPECT_EQ(ReadClues(boxes),
              (TClueRefusal{13,
                            {"column 3's clue holds \"" + digit +
                                 "\", which is not a decimal digit; write the number with 0 to 9",
                             "第3列的提示里的\"" + digit + "\"不是十进制数字，请改用0到9"}}))
        << text;
  }
}

TEST(ReadCluesTest, KeepsTooManyNumbersInsideTheRecord) {
  std::vector<TComponent> boxes = {{std::string(kEditBoxClass), "Edit1", "1 2 3 4 5 6 7"}};
  ResetPuzzleState();
  EXPECT_EQ(ReadClues(boxes),
            (TClueRefusal{1, {"row 1's clue has more than 5 numbers", "第1行的提示多于5个数"}}));
  EXPECT_EQ(RowClues[1], Clue({1, 2, 3, 4, 5}));
  EXPECT_EQ(RowClues[2], Clue({}));
}

}  // namespace
