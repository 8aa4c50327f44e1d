#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "puzzle/formats/clue_lines.h"

namespace {

std::string TwentyLines(const std::string& end) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += std::to_string(i % 3) + end;
  return text;
}

TEST(ParseClueLinesTest, ReadsTwentyLinesInBoxOrder) {
  auto parsed = ParseClueLines(TwentyLines("\n"));
  ASSERT_TRUE(std::holds_alternative<TClueTexts>(parsed));
  EXPECT_EQ(std::get<TClueTexts>(parsed)[0], "1");
  EXPECT_EQ(std::get<TClueTexts>(parsed)[19], "2");
}

TEST(ParseClueLinesTest, AcceptsCrLfNoFinalNewlineAndTrailingBlankLines) {
  for (const std::string& text :
       {TwentyLines("\r\n"), TwentyLines("\n").substr(0, TwentyLines("\n").size() - 1),
        TwentyLines("\n") + "\n  \n\r\n"}) {
    auto parsed = ParseClueLines(text);
    ASSERT_TRUE(std::holds_alternative<TClueTexts>(parsed)) << text;
    EXPECT_EQ(std::get<TClueTexts>(parsed)[19], "2");
  }
}

TEST(ParseClueLinesTest, BlankLineIsAnEmptyBox) {
  std::string text = "\n";
  text += TwentyLines("\n").substr(2);
  auto parsed = ParseClueLines(text);
  ASSERT_TRUE(std::holds_alternative<TClueTexts>(parsed));
  EXPECT_EQ(std::get<TClueTexts>(parsed)[0], "");
}

TEST(ParseClueLinesTest, RefusesOtherLineCounts) {
  auto short_file = ParseClueLines("1\n2\n");
  ASSERT_TRUE(std::holds_alternative<TInputError>(short_file));
  EXPECT_EQ(std::get<TInputError>(short_file).message.english,
            "expected 20 clue lines (rows 1-10, then columns 1-10), found 2");

  auto long_file = ParseClueLines(TwentyLines("\n") + "\n7\n");
  ASSERT_TRUE(std::holds_alternative<TInputError>(long_file));
  EXPECT_EQ(std::get<TInputError>(long_file).line, 22);
  EXPECT_EQ(std::get<TInputError>(long_file).message.english, "text after the twentieth clue line");
}

}  // namespace
