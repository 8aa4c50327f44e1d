#include "puzzle/printable.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

struct PrintableCase {
  std::string name;
  std::string text;
  std::string printable;  // Printable(text)
  std::string quoted;     // Quoted(text)
};

class PrintableTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTest, ShowsEveryByteVisibly) {
  EXPECT_EQ(Printable(GetParam().text), GetParam().printable);
  EXPECT_EQ(Quoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTest,
    testing::Values(
        PrintableCase{"Plain", "1,2 3", "1,2 3", "\"1,2 3\""},
        PrintableCase{"ChineseAsItIs", "第3行 谜题.non", "第3行 谜题.non", "\"第3行 谜题.non\""},
        PrintableCase{"FullWidthDigitsAsTheyAre", "１，２", "１，２", "\"１，２\""},
        PrintableCase{"Empty", "", "", "\"\""},
        PrintableCase{"LineEndAndEscape", "a\nb\x1b[2J", "$'a\\nb\\033[2J'", "$'a\\nb\\033[2J'"},
        PrintableCase{"QuoteAndBackslashInQuoting", "it's\\\t", "$'it\\'s\\\\\\t'",
                      "$'it\\'s\\\\\\t'"},
        PrintableCase{"NoBreakSpace", "1\u00A01", "$'1\\u00A01'", "$'1\\u00A01'"},
        PrintableCase{"IdeographicSpace", "1\u30002", "$'1\\u30002'", "$'1\\u30002'"},
        PrintableCase{"ZeroWidthSpace", "1\u200B,2", "$'1\\u200B,2'", "$'1\\u200B,2'"},
        PrintableCase{"ByteOrderMarkInside", "a\uFEFFb", "$'a\\uFEFFb'", "$'a\\uFEFFb'"},
        PrintableCase{"DirectionOverride", "a\u202Eb", "$'a\\u202Eb'", "$'a\\u202Eb'"},
        PrintableCase{"C1Control", "a\u0085b", "$'a\\u0085b'", "$'a\\u0085b'"},
        PrintableCase{"TagCharacter", "a\U000E0041", "$'a\\U000E0041'", "$'a\\U000E0041'"},
        PrintableCase{"NotUtf8", "caf\xE9", "$'caf\\351'", "$'caf\\351'"},
        PrintableCase{"OverlongSlash", "\xC0\xAF", "$'\\300\\257'", "$'\\300\\257'"},
        PrintableCase{"Surrogate", "\xED\xA0\x80", "$'\\355\\240\\200'", "$'\\355\\240\\200'"},
        PrintableCase{"CutShort", "\xE4\xB8", "$'\\344\\270'", "$'\\344\\270'"},
        PrintableCase{"VisibleBesideInvisible", "谜\u00A0题", "$'谜\\u00A0题'", "$'谜\\u00A0题'"}),
    CaseName());

}  // namespace
