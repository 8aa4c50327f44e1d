// The window program's command line: nonolist [OPTION]... [FILE].
#include "go_command/window_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TOptionsCase {
  std::string name;
  std::vector<std::string> args;
  TWindowOptions options;
};

class WindowOptionsTest : public testing::TestWithParam<TOptionsCase> {};

TEST_P(WindowOptionsTest, Parses) {
  EXPECT_EQ(ParseWindowOptions(GetParam().args), GetParam().options);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, WindowOptionsTest,
    testing::Values(
        TOptionsCase{"nothing", {}, {}},
        TOptionsCase{"a_file", {"a.non"}, {false, false, "a.non", std::nullopt}},
        TOptionsCase{"help", {"--help"}, {true, false, std::nullopt, std::nullopt}},
        TOptionsCase{"version", {"--version"}, {false, true, std::nullopt, std::nullopt}},
        TOptionsCase{"help_beside_a_fault",
                     {"--bogus", "--help"},
                     {true, false, std::nullopt, "unknown option '--bogus'"}},
        TOptionsCase{"dash_is_a_file", {"-"}, {false, false, "-", std::nullopt}},
        TOptionsCase{
            "after_the_end_of_options", {"--", "--help"}, {false, false, "--help", std::nullopt}},
        TOptionsCase{"two_files",
                     {"a.non", "b.non"},
                     {false, false, "a.non", "only one FILE can be opened, not also 'b.non'"}},
        TOptionsCase{"a_short_option", {"-x"}, {false, false, std::nullopt, "unknown option '-x'"}},
        TOptionsCase{"a_name_with_a_line_end",
                     {"--a\nb"},
                     {false, false, std::nullopt, "unknown option $'--a\\nb'"}}),
    [](const testing::TestParamInfo<TOptionsCase>& line) { return line.param.name; });

TEST(WindowHelpTest, NamesTheProgramAndItsOptions) {
  const std::string help = WindowHelpText();
  EXPECT_TRUE(help.starts_with("Usage: nonolist [OPTION]... [FILE]\n"));
  for (const char* option : {"--help", "--version", "--"})
    EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
  EXPECT_EQ(WindowVersionText(), "nonolist " NONOLIST_VERSION "\n");
}

// The window opens every format the command line reads, and its help says so.
TEST(WindowHelpTest, NamesEveryFormatTheCommandLineReads) {
  const std::string help = WindowHelpText();
  for (const char* format : {".non", ".nin", "XML", "picture", "PBM", "twenty clue lines"})
    EXPECT_NE(help.find(format), std::string::npos) << format;
}

}  // namespace
