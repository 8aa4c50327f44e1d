#include <gtest/gtest.h>

#include <cassert>
#include <string>
#include <variant>

#include "puzzle/formats/file_reading.h"
#include "puzzle/formats/puzzle_reading.h"
#include "puzzle_texts.h"
#include "test_support.h"

namespace {

std::string WithCrLf(const std::string& text) {
  std::string with_cr;
  for (char c : text) {
    if (c == '\n') with_cr += '\r';
    with_cr += c;
  }
  return with_cr;
}

// The worked example's clues, numbers joined by `comma`, with rows and columns starting on the
// given lines.
TPuzzleText Worked(const std::string& comma, int first_row_line, int first_column_line) {
  auto texts = [&](std::vector<std::string> clues) {
    for (std::string& clue : clues) {
      for (std::size_t at = 0; (at = clue.find(' ', at)) != std::string::npos;) {
        clue.replace(at, 1, comma);
        at += comma.size();
      }
    }
    return clues;
  };
  const TClueTexts boxes = Puzzle(
      texts({"1 2 1", "5 4", "1 2 4", "2 1 2", "1 1 1 3", "5 4", "1 2 2 1", "2 1 1", "4 1",
             "1 1 2 2"}),
      texts({"6 2", "2 1 1 1", "2 3 1", "4 5", "2 2 1", "1 1", "3 5", "3 3", "2 2 1 1", "2 3 1"}));
  TPuzzleText puzzle{10, 10, {boxes.begin(), boxes.end()}, {}};
  for (int i = 0; i < 10; ++i) puzzle.lines.push_back(first_row_line + i);
  for (int i = 0; i < 10; ++i) puzzle.lines.push_back(first_column_line + i);
  return puzzle;
}

TPuzzleText WithClue(TPuzzleText puzzle, std::size_t box, const std::string& text) {
  puzzle.clues[box - 1] = text;
  return puzzle;
}

// The same clues made from a picture or XML elements: texts "1,2,1", rows and columns on the
// given lines (row i on first_row_line + i * row_step, column i on first_column_line + i *
// column_step).
TPuzzleText WorkedMade(int first_row_line, int first_column_line, int column_step,
                       int row_step = 1) {
  TPuzzleText puzzle = Worked(",", first_row_line, first_column_line);
  for (int i = 0; i < 10; ++i)
    puzzle.lines[static_cast<std::size_t>(i)] = first_row_line + i * row_step;
  for (int i = 0; i < 10; ++i)
    puzzle.lines[static_cast<std::size_t>(10 + i)] = first_column_line + i * column_step;
  puzzle.clues_made = true;
  return puzzle;
}

// The worked example's solution, a row a line, "#" for a run cell.
const std::string kWorkedPicture =
    ".#.##..#..\n#####.####\n#.##..####\n##.#.##...\n#.#.#..###\n"
    "#####.####\n#.##..##.#\n...##.#.#.\n####..#...\n#..#.##.##\n";

// The worked example's solution as a goal: row by row, true for a run.
std::vector<bool> WorkedGoal() {
  std::vector<bool> goal;
  for (char cell : kWorkedPicture) {
    if (cell != '\n') goal.push_back(cell == '#');
  }
  return goal;
}

// The same as a goal line's value, "0100110..." (no quotes).
std::string WorkedGoalDigits() {
  std::string digits;
  for (bool run : WorkedGoal()) digits += run ? '1' : '0';
  return digits;
}

TPuzzleText WithGoal(TPuzzleText puzzle) {
  puzzle.goal = WorkedGoal();
  return puzzle;
}

// The same as a plain PBM image: the header on lines 1 and 2, a row a line from line 3.
std::string WorkedPbm(const std::string& pixel_space) {
  std::string image = "P1\n10 10\n";
  for (char cell : kWorkedPicture) {
    if (cell == '\n') {
      if (!pixel_space.empty()) image.pop_back();
      image += '\n';
    } else {
      image += cell == '#' ? "1" : "0";
      image += pixel_space;
    }
  }
  return image;
}

// The same as a raw PBM image: each row in two bytes, the first pixel in the highest bit.
std::string WorkedRawPbm() {
  std::string image = "P4\n# made by hand\n10 10\n";
  unsigned bits = 0;
  int column = 0;
  for (char cell : kWorkedPicture) {
    if (cell == '\n') {
      bits <<= 6;
      image += static_cast<char>(bits >> 8);
      image += static_cast<char>(bits & 0xFF);
      bits = 0;
      column = 0;
      continue;
    }
    bits = (bits << 1) | (cell == '#' ? 1U : 0U);
    ++column;
  }
  return image;
}

// The same in the public database's XML: columns on lines 5..14, rows on lines 16..25.
std::string WorkedXml() {
  auto lines = [](const std::vector<std::string>& clues) {
    std::string text;
    for (const std::string& clue : clues) {
      text += "<line>";
      std::size_t at = 0;
      for (std::size_t end; at <= clue.size(); at = end + 1) {
        end = std::min(clue.find(' ', at), clue.size());
        text += "<count>" + clue.substr(at, end - at) + "</count>";
      }
      text += "</line>\n";
    }
    return text;
  };
  return "<?xml version=\"1.0\"?>\n<puzzleset>\n<puzzle type=\"grid\" defaultcolor=\"black\">\n"
         "<clues type=\"columns\">\n" +
         lines(
             {"6 2", "2 1 1 1", "2 3 1", "4 5", "2 2 1", "1 1", "3 5", "3 3", "2 2 1 1", "2 3 1"}) +
         "</clues><clues type=\"rows\">\n" +
         lines({"1 2 1", "5 4", "1 2 4", "2 1 2", "1 1 1 3", "5 4", "1 2 2 1", "2 1 1", "4 1",
                "1 1 2 2"}) +
         "</clues>\n</puzzle>\n</puzzleset>\n";
}

// The same in the .nin format: the size, then rows on lines 2..11 and columns on 12..21.
const std::string kWorkedNin = "10 10\n" + kWorkedBox;

const std::string kNotUtf8Byte =
    "a byte that is not UTF-8 (Latin-1 or another encoding?); save the puzzle as UTF-8";

struct ParseCase {
  std::string name;
  std::string content;
  std::variant<TPuzzleText, TInputError> expected;
};

class ParsePuzzleTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsePuzzleTest, GivesClueTextsWithTheirLinesOrTheFault) {
#ifdef __EMSCRIPTEN__
  // The WebAssembly build has no pugixml: it refuses XML files (below).
  if (GetParam().name.starts_with("Xml")) GTEST_SKIP() << "XML is read with pugixml";
#endif
  auto parsed = ParsePuzzleText(GetParam().content);
  if (const auto* error = std::get_if<TInputError>(&GetParam().expected)) {
    ASSERT_TRUE(std::holds_alternative<TInputError>(parsed));
    EXPECT_EQ(std::get<TInputError>(parsed).line, error->line);
    EXPECT_EQ(std::get<TInputError>(parsed).message.english, error->message.english);
  } else {
    ASSERT_TRUE(std::holds_alternative<TPuzzleText>(parsed))
        << std::get<TInputError>(parsed).line << ": "
        << std::get<TInputError>(parsed).message.english;
    EXPECT_EQ(std::get<TPuzzleText>(parsed), std::get<TPuzzleText>(GetParam().expected));
  }
}

#ifdef __EMSCRIPTEN__
// Without pugixml, an XML file is recognised and refused with a way out, not misread.
TEST(ParsePuzzleWithoutXmlTest, RefusesXmlFiles) {
  auto parsed = ParsePuzzleText("<puzzleset>\n<puzzle/>\n</puzzleset>\n");
  ASSERT_TRUE(std::holds_alternative<TInputError>(parsed));
  EXPECT_EQ(
      std::get<TInputError>(parsed),
      (TInputError{0,
                   {"XML puzzle files are read by nonolist-cli; turn this one into a .non "
                    "file with nonolist-cli --to-non",
                    "XML谜题文件由nonolist-cli读取；请用nonolist-cli --to-non把它转成.non文件"}}));
}
#endif

INSTANTIATE_TEST_SUITE_P(
    Contents, ParsePuzzleTest,
    testing::Values(
        // Read as .non: a line is `rows` or `columns` alone, or a size word with a number.
        ParseCase{"Non", kWorkedNon, Worked(",", 5, 16)},
        ParseCase{"NonCrLf", WithCrLf(kWorkedNon), Worked(",", 5, 16)},
        ParseCase{"NonByteOrderMark", "\xEF\xBB\xBF" + kWorkedNon, Worked(",", 5, 16)},
        ParseCase{"NonPropertiesAndBlankLinesPassedOver",
                  Edit(kWorkedNon, "rows\n",
                       "\nby \"A. N. Other\"\nauthor someone\ncopyright \"(c) 2024\"\n"
                       "license CC-BY-4.0\ncatalogue \"#1\"\nnote \"0101\"\n\nrows\n") +
                      "\n\nnote \"0101\"\n",
                  Worked(",", 13, 24)},
        ParseCase{"NonGoalQuoted", kWorkedNon + "goal \"" + WorkedGoalDigits() + "\"\n",
                  WithGoal(Worked(",", 5, 16))},
        ParseCase{"NonGoalUnquotedBeforeTheSize",
                  "goal " + WorkedGoalDigits() + "\n" + Edit(kWorkedNon, "title", "\ntitle"),
                  WithGoal(Worked(",", 7, 18))},
        ParseCase{"NonGoalOfAnyGridIsKept", kWorkedNon + "goal " + std::string(100, '1') + "\n",
                  [] {
                    TPuzzleText puzzle = Worked(",", 5, 16);
                    puzzle.goal = std::vector<bool>(100, true);
                    return puzzle;
                  }()},
        ParseCase{"NonGoalTooShort", kWorkedNon + "goal \"" + std::string(99, '0') + "\"\n",
                  TInputError{26, {"the goal has 99 cells instead of 100 (10 x 10)"}}},
        ParseCase{"NonGoalTooLong", kWorkedNon + "goal " + std::string(101, '0') + "\n",
                  TInputError{26, {"the goal has 101 cells instead of 100 (10 x 10)"}}},
        ParseCase{"NonGoalEmpty", kWorkedNon + "goal\n",
                  TInputError{26, {"the goal has 0 cells instead of 100 (10 x 10)"}}},
        ParseCase{
            "NonGoalOtherCharacter",
            kWorkedNon + "goal \"" + std::string(50, '0') + "x" + std::string(49, '0') + "\"\n",
            TInputError{26,
                        {"the goal holds \"x\": it is the cells row by row, 1 for a run "
                         "and 0 for a gap"}}},
        ParseCase{"NonGoalSpaced", kWorkedNon + "goal \"0101 0101\"\n",
                  TInputError{26,
                              {"the goal holds \" \": it is the cells row by row, 1 for a run "
                               "and 0 for a gap"}}},
        ParseCase{
            "NonSecondGoal",
            "goal " + WorkedGoalDigits() + "\n" + kWorkedNon + "goal " + WorkedGoalDigits() + "\n",
            TInputError{27, {"a second goal line (the first is on line 1)"}}},
        ParseCase{"NonBlankClueIsAnEmptyRow", Edit(kWorkedNon, "rows\n1,2,1\n", "rows\n\n"),
                  WithClue(Worked(",", 5, 16), 1, "")},
        ParseCase{"NonClueKeptAsTyped", Edit(kWorkedNon, "\n5,4\n", "\n  5, 4\t\n"),
                  WithClue(Worked(",", 5, 16), 2, "5, 4")},
        ParseCase{"NonSizeGivenByRowsAndColumns",
                  Edit(kWorkedNon, "width 10\nheight 10\n", "rows 10\ncolumns 10\n"),
                  Worked(",", 5, 16)},
        ParseCase{"NonMissingColumnsSection", kWorkedNon.substr(0, kWorkedNon.find("columns")),
                  TInputError{0, {"no \"columns\" section"}}},
        ParseCase{"NonMissingHeight", Edit(kWorkedNon, "height 10\n", "\n"),
                  TInputError{4, {"the rows section comes before the height is given"}}},
        ParseCase{"NonWiderThanItsColumns", Edit(kWorkedNon, "width 10", "width 15"),
                  TInputError{15, {"the columns section has 10 clues instead of 15"}}},
        ParseCase{"NonLowerThanItsRows", Edit(kWorkedNon, "height 10", "height 5"),
                  TInputError{10, {"a clue outside the rows and columns sections"}}},
        ParseCase{"NonOtherSize", "width 3\nheight 2\nrows\n1,1\n3\ncolumns\n2\n1\n2\n",
                  TPuzzleText{3, 2, {"1,1", "3", "2", "1", "2"}, {4, 5, 7, 8, 9}}},
        ParseCase{"NonSizeZero", Edit(kWorkedNon, "width 10", "width 0"),
                  TInputError{2, {"the width 0 is not from 1 to 999"}}},
        ParseCase{"NonSizeHuge", Edit(kWorkedNon, "height 10", "height 99999999999"),
                  TInputError{3, {"the height 99999999999 is not from 1 to 999"}}},
        ParseCase{"Utf16", std::string("\xFF\xFEw\0i\0", 6),
                  TInputError{0, {"not UTF-8 text (UTF-16 or binary?); save the puzzle as UTF-8"}}},
        ParseCase{"NulByte", Edit(kWorkedNon, "\n4,5\n", "\n4," + std::string(1, '\0') + "\n"),
                  TInputError{0, {"not UTF-8 text (UTF-16 or binary?); save the puzzle as UTF-8"}}},
        // Every byte is UTF-8, in lines that are passed over too.
        ParseCase{"Latin1InATitle", Edit(kWorkedNon, "title", "title \"Caf\xE9\"\ntitle"),
                  TInputError{1, {kNotUtf8Byte}}},
        ParseCase{"OverlongSlashInAProperty",
                  Edit(kWorkedNon, "height 10\n", "height 10\nby \"a\xC0\xAF\"\n"),
                  TInputError{4, {kNotUtf8Byte}}},
        ParseCase{"SurrogateInAClueLine", Edit(kWorkedBox, "1 2 1\n", "1 2 1 \xED\xA0\x80\n"),
                  TInputError{1, {kNotUtf8Byte}}},
        ParseCase{"NonSizeNotANumber", Edit(kWorkedNon, "width 10", "width ten"),
                  TInputError{2, {"\"width\" needs a number"}}},
        ParseCase{"NonSizeTwice", Edit(kWorkedNon, "rows\n", "rows 10\nrows\n"),
                  TInputError{4, {"the height was already given on line 3"}}},
        ParseCase{"NonSectionTwice", kWorkedNon + "rows\n",
                  TInputError{26, {"a second rows section (the first is on line 4)"}}},
        ParseCase{"NonSectionCutShort", Edit(kWorkedNon, "\n4,1\n", "\n"),
                  TInputError{4, {"the rows section has 9 clues instead of 10"}}},
        ParseCase{"NonSectionCutByTheEnd", kWorkedNon.substr(0, kWorkedNon.rfind("2,3,1")),
                  TInputError{15, {"the columns section has 9 clues instead of 10"}}},
        ParseCase{"NonClueOutsideSections", Edit(kWorkedNon, "columns\n", "3\ncolumns\n"),
                  TInputError{15, {"a clue outside the rows and columns sections"}}},
        ParseCase{"NonColourClue", Edit(kWorkedNon, "\n5,4\n", "\n5a,4b\n"),
                  TInputError{6,
                              {"\"5a,4b\" is a colour clue (a letter after a number); only "
                               "black-and-white puzzles are read"}}},
        ParseCase{"NonLetterClueNotColour", Edit(kWorkedNon, "\n5,4\n", "\n5,4;\n"),
                  TInputError{6, {"\"5,4;\" is not a clue of numbers separated by commas"}}},
        ParseCase{"NonTitleInsideRows", "width 1\nheight 2\nrows\ntitle \"A\"\n1\n1\ncolumns\n1\n",
                  TInputError{4,
                              {"a \"title\" line inside the rows section, after 0 of its 2 clues; "
                               "move it before the rows line"}}},
        ParseCase{"PgmImage", "P2\n2 1\n255\n0 255\n",
                  TInputError{1,
                              {"a PGM (greyscale) image, P2; only black-and-white PBM images (P1, "
                               "P4) are read: save it as PBM"}}},
        ParseCase{"PpmImage", "P3 # colour\n1 1\n255\n0 0 0\n",
                  TInputError{1,
                              {"a PPM (colour) image, P3; only black-and-white PBM images (P1, P4) "
                               "are read: save it as PBM"}}},
        ParseCase{"RawPpmImage", std::string("P6\n1 1\n255\n\0\xFF\0", 14),
                  TInputError{1,
                              {"a PPM (colour) image, P6; only black-and-white PBM images (P1, P4) "
                               "are read: save it as PBM"}}},
        ParseCase{"NonClueWithControlBytesQuotedVisibly",
                  Edit(kWorkedNon, "\n5,4\n", "\n5\x1b[2J\n"),
                  TInputError{6, {"$'5\\033[2J' is not a clue of numbers separated by commas"}}},
        ParseCase{"NonClueWithNoBreakSpaceShownVisibly",
                  Edit(kWorkedNon, "\n5,4\n", "\n5\u00A04\n"),
                  TInputError{6, {"$'5\\u00A04' is not a clue of numbers separated by commas"}}},
        ParseCase{"NonKeywordsInAnyCase",
                  Edit(Edit(Edit(kWorkedNon, "width 10\nheight 10\nrows\n",
                                 "Width 10\nHEIGHT 10\nRows\n"),
                            "columns\n", "COLUMNS\n"),
                       "title", "Title"),
                  Worked(",", 5, 16)},
        ParseCase{"NonSizeByRowsAndColumnsInCapitals",
                  Edit(kWorkedNon, "width 10\nheight 10\nrows\n", "ROWS 10\nColumns 10\nROWS\n"),
                  Worked(",", 5, 16)},
        ParseCase{"NonSectionWithOneClue", "width 1\nheight 2\nrows\n1\ncolumns\n1\n",
                  TInputError{3, {"the rows section has 1 clue instead of 2"}}},
        // Read as twenty clue lines: no line is a .non keyword line.
        ParseCase{"Box", kWorkedBox, Worked(" ", 1, 11)},
        ParseCase{"BoxClueBeginningWithAKeyword", Edit(kWorkedBox, "1 2 1\n", "rows: 1 2 1\n"),
                  WithClue(Worked(" ", 1, 11), 1, "rows: 1 2 1")},
        ParseCase{"BoxClueThatIsAKeywordLine", Edit(kWorkedBox, "1 2 1\n", "width 3\n"),
                  TInputError{2, {"a clue outside the rows and columns sections"}}},
        // Twenty lines whose first clue is two numbers stay twenty lines: clues follow.
        ParseCase{"BoxFirstClueOfTwoNumbers", Edit(kWorkedBox, "1 2 1\n", "3 2\n"),
                  WithClue(Worked(" ", 1, 11), 1, "3 2")},
        // .nin: the width and height, then every clue a line.
        ParseCase{"Nin", kWorkedNin, Worked(" ", 2, 12)},
        ParseCase{"NinBlankLinesAround", "\n" + kWorkedNin + "\n\n", Worked(" ", 3, 13)},
        ParseCase{"NinCutShort", "3 2\n1 1\n",
                  TInputError{0,
                              {"expected 5 clue lines after the size (2 rows, then 3 columns), "
                               "found 1"}}},
        ParseCase{"NinOneByOneCutShort", "1 1\n1\n",
                  TInputError{0,
                              {"expected 2 clue lines after the size (1 row, then 1 column), "
                               "found 1"}}},
        ParseCase{"NinSizeZero", "0 2\n1\n1\n",
                  TInputError{1, {"the width 0 is not from 1 to 999"}}},
        ParseCase{"NinLetter", "3 2\n1 1\nx\n2\n1\n2\n",
                  TInputError{3, {"\"x\" is not a clue of numbers separated by spaces"}}},
        // A picture drawn in text: its runs are the clues.
        ParseCase{"Picture", kWorkedPicture, WithGoal(WorkedMade(1, 1, 0))},
        ParseCase{
            "PictureInXAndSpaced",
            "\n  " + Edit(Edit(kWorkedPicture, ".#.##..#..", ".X.XX..X.."), "\n#####", "  \n#####"),
            WithGoal(WorkedMade(2, 2, 0))},
        ParseCase{"PictureRagged", "#.#\n##\n",
                  TInputError{2, {"a row of 2 cells where the first has 3"}}},
        ParseCase{"PictureBlankLineAmongRows", "#.#\n\n###\n",
                  TInputError{2, {"a blank line among the picture's rows"}}},
        // PBM images, plain and raw.
        ParseCase{"PbmPlain", WorkedPbm(" "), WithGoal(WorkedMade(3, 3, 0))},
        ParseCase{"PbmPlainPixelsTogether", WorkedPbm(""), WithGoal(WorkedMade(3, 3, 0))},
        ParseCase{"PbmRaw", WorkedRawPbm(), WithGoal(WorkedMade(3, 3, 0, 0))},
        ParseCase{"PbmBadPixel", "P1\n2 2\n1 0\n0 2\n",
                  TInputError{4, {"\"2\" is not a pixel (0 or 1)"}}},
        ParseCase{"PbmSecondImage", "P1\n2 1\n1 0\nP1\n",
                  TInputError{4, {"more after the image's last row (a second image?)"}}},
        ParseCase{"PbmCutShort", "P1\n3 2\n1 0 1\n1 1\n",
                  TInputError{0, {"the image ends after 1 of its 2 rows"}}},
        ParseCase{"PbmRawCutShort", "P4\n16 2\nA",
                  TInputError{0, {"the image ends after 0 of its 2 rows"}}},
        ParseCase{"PbmOneRowCutShort", "P1\n3 1\n1 0\n",
                  TInputError{0, {"the image ends after 0 of its 1 row"}}},
        ParseCase{"PbmWidthZero", "P1\n0 2\n",
                  TInputError{2, {"the width 0 is not from 1 to 999"}}},
        ParseCase{"PbmWidthNotANumber", "P4 # size:\nten 2\n",
                  TInputError{2, {"the width \"ten\" is not a number"}}},
        // The public database's XML.
        ParseCase{"Xml", WorkedXml(), WorkedMade(16, 5, 1)},
        ParseCase{"XmlDocTypeNotFollowed",
                  "<!DOCTYPE pbn SYSTEM \"http://127.0.0.1:9/pbn.dtd\">\n<puzzle>\n"
                  "<clues type=\"rows\"><line><count>1</count></line></clues>\n"
                  "<clues type=\"columns\"><line><count>1</count></line></clues>\n</puzzle>\n",
                  TPuzzleText{1, 1, {"1", "1"}, {3, 4}, true}},
        ParseCase{"XmlColourPuzzle",
                  Edit(WorkedXml(), "<count>5</count><count>4</count>",
                       "<count>5</count><count color=\"red\">4</count>"),
                  TInputError{17,
                              {"a colour puzzle (a run in \"red\"); only black-and-white puzzles "
                               "are read"}}},
        ParseCase{"XmlNotWellFormed", "<puzzleset><puzzle>\n<clues type=\"rows\">\n",
                  TInputError{
                      3, {"not well-formed XML: the file ends inside <clues> (opened on line 2)"}}},
        ParseCase{"XmlEndTagMismatch", "<puzzleset>\n<puzzle>\n</puzle>\n</puzzleset>\n",
                  TInputError{3,
                              {"not well-formed XML: an end tag that does not match the element it "
                               "closes"}}},
        ParseCase{"XmlTwoRoots", "<puzzle/>\n<puzzle/>\n",
                  TInputError{2,
                              {"not well-formed XML: a second root element after the first; give "
                               "each puzzle a file of its own"}}},
        ParseCase{"XmlTextAfterTheRoot", "<puzzle/>\njunk\n",
                  TInputError{2, {"not well-formed XML: text outside the root element"}}},
        ParseCase{"XmlTriddler", "<puzzleset>\n<puzzle type=\"triddler\"/>\n</puzzleset>\n",
                  TInputError{2, {"a puzzle of type \"triddler\"; only grids are read"}}},
        ParseCase{"XmlTwoPuzzles", "<puzzleset>\n<puzzle/>\n<puzzle/>\n</puzzleset>\n",
                  TInputError{3, {"a second <puzzle>; give each puzzle a file of its own"}}},
        ParseCase{"XmlOtherRoot", "<pbn/>\n",
                  TInputError{1, {"<pbn> is not a puzzle file's <puzzleset> or <puzzle>"}}},
        ParseCase{"XmlNoRows", "<puzzle>\n<clues type=\"columns\"><line/></clues>\n</puzzle>\n",
                  TInputError{1, {"no <clues type=\"rows\">"}}},
        ParseCase{"XmlRowsTwice",
                  "<puzzle>\n<clues type=\"rows\"><line/></clues>\n<clues type=\"columns\"><line/>"
                  "</clues>\n<clues type=\"rows\"><line/></clues>\n</puzzle>\n",
                  TInputError{4, {"a second <clues type=\"rows\"> (the first is on line 2)"}}},
        ParseCase{"XmlCountNotANumber",
                  "<puzzle>\n<clues type=\"rows\">\n<line><count>x1</count></line>\n</clues>\n"
                  "<clues type=\"columns\"><line/></clues>\n</puzzle>\n",
                  TInputError{3, {"the count \"x1\" is not a number of cells"}}}),
    CaseName());

// The language of the messages: the first of LC_ALL, LC_MESSAGES and LANG that is set decides,
// as gettext has it; a browser's tag for the page.
struct LocaleCase {
  std::string name;
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  TLanguage language;
};

class LocaleLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, FirstSetVariableDecides) {
  const LocaleCase& test = GetParam();
  EXPECT_EQ(LanguageOfLocale(test.lc_all, test.lc_messages, test.lang), test.language);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguageTest,
    testing::Values(
        LocaleCase{"NoneSet", nullptr, nullptr, nullptr, TLanguage::kEnglish},
        LocaleCase{"CLocale", nullptr, nullptr, "C.UTF-8", TLanguage::kEnglish},
        LocaleCase{"ChineseLang", nullptr, nullptr, "zh_CN.UTF-8", TLanguage::kChinese},
        LocaleCase{"TaiwanLang", nullptr, nullptr, "zh_TW", TLanguage::kChinese},
        LocaleCase{"MessagesOverLang", nullptr, "zh_CN.UTF-8", "en_GB.UTF-8", TLanguage::kChinese},
        LocaleCase{"AllOverMessages", "C", "zh_CN.UTF-8", "zh_CN.UTF-8", TLanguage::kEnglish},
        LocaleCase{"EmptyAllPassedOver", "", nullptr, "zh_CN.UTF-8", TLanguage::kChinese}),
    CaseName());

TEST(LanguageOfTagTest, ChineseTagsAreChinese) {
  EXPECT_EQ(LanguageOfTag("zh-CN"), TLanguage::kChinese);
  EXPECT_EQ(LanguageOfTag("zh-Hant-TW"), TLanguage::kChinese);
  EXPECT_EQ(LanguageOfTag("en-GB"), TLanguage::kEnglish);
  EXPECT_EQ(LanguageOfTag(""), TLanguage::kEnglish);
  EXPECT_EQ(LanguageOfTag(nullptr), TLanguage::kEnglish);
}

// A few messages of reading a file in both languages, word for word.
struct BothLanguagesCase {
  std::string name;
  std::string bytes;
  std::string english;
  std::string chinese;
};

class BothLanguagesTest : public testing::TestWithParam<BothLanguagesCase> {};

TEST_P(BothLanguagesTest, GivesTheMessageInTheLanguageAsked) {
  const BothLanguagesCase& test = GetParam();
  for (const auto& [language, text] : {std::pair{TLanguage::kEnglish, test.english},
                                       std::pair{TLanguage::kChinese, test.chinese}}) {
    auto read = ReadPuzzleFile(test.bytes, "p.non", language);
    ASSERT_TRUE(std::holds_alternative<TFileRefusal>(read));
    EXPECT_EQ(std::get<TFileRefusal>(read).text, text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BothLanguagesTest,
    testing::Values(
        BothLanguagesCase{"ClueTooLong", Edit(kWorkedNon, "\n5,4\n", "\n5,6\n"),
                          "p.non:6: row 2's clue needs more than 10 cells",
                          "p.non:6: 第2行的提示超出10格"},
        BothLanguagesCase{"SectionCutShort", Edit(kWorkedNon, "\n4,1\n", "\n"),
                          "p.non:4: the rows section has 9 clues instead of 10",
                          "p.non:4: rows部分只有9个提示，应有10个"},
        BothLanguagesCase{"ColourClue", Edit(kWorkedNon, "\n5,4\n", "\n5a,4b\n"),
                          "p.non:6: \"5a,4b\" is a colour clue (a letter after a number); only "
                          "black-and-white puzzles are read",
                          "p.non:6: \"5a,4b\"是彩色谜题的提示（数字后带字母）；只读黑白谜题"},
        BothLanguagesCase{"NotUtf8", "title \"\xE9\"\n",
                          "p.non:1: a byte that is not UTF-8 (Latin-1 or another encoding?); "
                          "save the puzzle as UTF-8",
                          "p.non:1: 有不是UTF-8的字节（Latin-1或其他编码？）；请把谜题存为UTF-8"},
        BothLanguagesCase{"TwentyLinesCutShort", "1\n2\n",
                          "p.non: expected 20 clue lines (rows 1-10, then columns 1-10), found 2",
                          "p.non: 应有20行提示（第1-10行，然后第1-10列），只有2行"}),
    CaseName());

// A file's bytes as every front end reads them: the puzzle, or the fault with its line and the
// message that names the file.
struct FileCase {
  std::string name;
  std::string bytes;
  std::string file_name;
  std::string text;  // the refusal as shown; empty: read as the worked puzzle
  int line = 0;      // the refusal's line
  TLanguage language = TLanguage::kEnglish;
};

class ReadPuzzleFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ReadPuzzleFileTest, GivesThePuzzleOrTheRefusalNamingFileAndLine) {
  const FileCase& test = GetParam();
  auto read = ReadPuzzleFile(test.bytes, test.file_name, test.language);
  if (!test.text.empty()) {
    ASSERT_TRUE(std::holds_alternative<TFileRefusal>(read));
    const TFileRefusal& refusal = std::get<TFileRefusal>(read);
    EXPECT_EQ(refusal.text, test.text);
    EXPECT_EQ(refusal.fault.line, test.line);
    const std::string& message = refusal.fault.message.In(test.language);
    EXPECT_TRUE(test.text.ends_with(": " + message)) << message;
  } else {
    ASSERT_TRUE(std::holds_alternative<TPuzzle>(read)) << std::get<TFileRefusal>(read).text;
    EXPECT_EQ(std::get<TPuzzle>(read), std::get<TPuzzle>(ReadPuzzle(kWorkedNon)));
  }
}

// The file with a line of goal cells after it, as public .non files carry, to `size` bytes.
std::string Padded(const std::string& file, std::size_t size) {
  const std::string note = "note \"\"\n";
  return file +
         Edit(note, "\"\"", "\"" + std::string(size - file.size() - note.size(), '0') + "\"");
}

const std::string kNotUtf8 = "not UTF-8 text (UTF-16 or binary?); save the puzzle as UTF-8";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadPuzzleFileTest,
    testing::Values(
        FileCase{"Non", kWorkedNon, "a.non", ""},
        FileCase{"TwentyLinesCrLf", WithCrLf(kWorkedBox), "a.txt", ""},
        FileCase{"ByteOrderMark", "\xEF\xBB\xBF" + kWorkedNon, "a.non", ""},
        FileCase{"RefusedClueNamesFileAndLine", Edit(kWorkedNon, "\n5,4\n", "\n5,6\n"), "a.non",
                 "a.non:6: row 2's clue needs more than 10 cells", 6},
        FileCase{"RefusedClueInChinese", Edit(kWorkedNon, "\n5,4\n", "\n5,6\n"), "a.non",
                 "a.non:6: 第2行的提示超出10格", 6, TLanguage::kChinese},
        FileCase{"RefusedFileInChinese", Edit(kWorkedNon, "width 10", "width 0"), "a.non",
                 "a.non:2: 宽度0不在1到999之间", 2, TLanguage::kChinese},
        FileCase{"SuperscriptInAClueLine", Edit(kWorkedBox, "\n5 4\n", "\n5 4²\n"), "a.txt",
                 "a.txt:2: 第2行的提示里的\"²\"不是十进制数字，请改用0到9", 2, TLanguage::kChinese},
        FileCase{"ArabicIndicDigitsRead", Edit(kWorkedBox, "\n5 4\n", "\n٥ ٤\n"), "a.txt", ""},
        FileCase{"NulByteNotCut", Edit(kWorkedNon, "columns", std::string("\0columns", 8)), "a.non",
                 "a.non: " + kNotUtf8},
        FileCase{"Utf16", std::string("\xFF\xFEw\0i\0", 6), "u.non", "u.non: " + kNotUtf8},
        FileCase{"NameWithControlBytesQuoted", std::string("\xFE\xFF\0w", 4), "a\nb",
                 "$'a\\nb': " + kNotUtf8}),
    CaseName());

// Files are read up to kLargestPuzzleFile bytes, and refused past it with a message that says
// the limit. (Built here rather than in a table, which copies its cases.)
TEST(ReadPuzzleFileSizeTest, ReadsUpToTheMostAndRefusesMore) {
  auto at_most = ReadPuzzleFile(Padded(kWorkedNon, kLargestPuzzleFile), "big.non");
  EXPECT_TRUE(std::holds_alternative<TPuzzle>(at_most));
  auto more = ReadPuzzleFile(Padded(kWorkedNon, kLargestPuzzleFile + 1), "big.non");
  ASSERT_TRUE(std::holds_alternative<TFileRefusal>(more));
  EXPECT_EQ(std::get<TFileRefusal>(more).text,
            "big.non: the file is larger than 8 MiB, more than any puzzle up to 999 x 999 needs");
}

// The largest puzzle the readers take, with as many clue numbers as its lines hold and the goal
// line of public .non files: a 999 x 999 checkerboard, about 3 MB.
TEST(ReadPuzzleFileSizeTest, ReadsTheLargestPuzzle) {
  std::string rows;
  for (int row = 0; row < kLargestSide; ++row) {
    const int numbers = row % 2 == 0 ? (kLargestSide + 1) / 2 : (kLargestSide - 1) / 2;
    for (int k = 0; k < numbers; ++k) rows += k == 0 ? "1" : ",1";
    rows += "\r\n";
  }
  const std::string side = std::to_string(kLargestSide);
  const std::string file = "width " + side + "\nheight " + side + "\nrows\n" + rows + "columns\n" +
                           rows + "goal \"" +
                           std::string(std::size_t{kLargestSide} * kLargestSide, '0') + "\"\n";
  auto read = ReadPuzzleFile(file, "checkerboard.non");
  ASSERT_TRUE(std::holds_alternative<TPuzzle>(read)) << std::get<TFileRefusal>(read).text;
  EXPECT_EQ(std::get<TPuzzle>(read).width, kLargestSide);
  EXPECT_EQ(std::get<TPuzzle>(read).rows.front().size(), 500u);
  EXPECT_EQ(std::get<TPuzzle>(read).columns.back().size(), 500u);
}

}  // namespace
