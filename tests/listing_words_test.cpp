// The listing writer against the listing's words written line by line: each solution's header
// and rows, whatever changes from one solution to the next and however long the number grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/grid_words.h"
#include "puzzle/listing_words.h"
#include "test_support.h"

namespace {

// A grid drawn as rows of 'R' (run cell) and 'G' (any other cell).
TGrid GridOf(const std::vector<std::string>& rows) {
  TGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      grid.SetRun(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c] == 'R');
  }
  return grid;
}

// What the writer must give: the words' header and glyphs, solution by solution, cell by cell.
std::vector<std::string> LineByLine(const std::vector<TGrid>& grids, const TCount& first,
                                    const TListingWords& words) {
  std::vector<std::string> lines;
  TCount number = first;
  for (const TGrid& grid : grids) {
    lines.push_back(words.header(number));
    ++number;
    for (int r = 1; r <= grid.Height(); ++r) {
      std::string row;
      for (int c = 1; c <= grid.Width(); ++c)
        row += grid.IsRun(r, c) ? words.run_glyph : words.gap_glyph;
      lines.push_back(row);
    }
  }
  return lines;
}

// Words whose header does not end in its number, and glyphs of two lengths.
std::string BracketHeader(const TCount& number) {
  std::string header(1, '[');  // appended, not added up: GCC 12 warns falsely on "[" + text
  header += Decimal(number);
  header += ']';
  return header;
}
const TListingWords kOddWords = {"空",          ".",           BracketHeader,
                                 BracketHeader, BracketHeader, BracketHeader};

struct WriterCase {
  const char* name;
  std::vector<std::vector<std::string>> grids;
  TCount first;
};

class ListingWriterTest : public testing::TestWithParam<WriterCase> {};

TEST_P(ListingWriterTest, WritesWhatTheWordsSayLineByLine) {
  std::vector<TGrid> grids;
  for (const auto& rows : GetParam().grids) grids.push_back(GridOf(rows));
  for (const TListingWords* words : {&kListingWords, &kGridWords, &kOddWords}) {
    TLineList listing;
    TListingWriter writer(listing, GetParam().first, *words);
    for (const TGrid& grid : grids) EXPECT_TRUE(writer.Take(grid));
    EXPECT_EQ(listing.lines, LineByLine(grids, GetParam().first, *words)) << words->header(1);
  }
}

// Rows that change, stay, come back; the number passing 9, 99, 999 and 64 bits; widths that
// fill eight-cell pieces exactly, or leave some over.
const std::vector<std::vector<std::string>> kChanging = {
    {"RGRGRGRGRGRGRGRGRGR", "GGGGGGGGGGGGGGGGGGG", "RRRRRRRRRRRRRRRRRRR"},
    {"RGRGRGRGRGRGRGRGRGR", "GGGGGGGGGGGGGGGGGGR", "RRRRRRRRRRRRRRRRRRR"},
    {"RGRGRGRGRGRGRGRGRGR", "GGGGGGGGGGGGGGGGGGR", "RRRRRRRRRRRRRRRRRRR"},
    {"GGRGRGRGRGRGRGRGRGR", "GGGGGGGGGGGGGGGGGGG", "RRRRRRRRRRRRRRRRRRG"},
    {"RGRGRGRGRGRGRGRGRGR", "GGGGGGGGGGGGGGGGGGG", "RRRRRRRRRRRRRRRRRRR"},
};

INSTANTIATE_TEST_SUITE_P(
    Listings, ListingWriterTest,
    testing::Values(WriterCase{"OneCell", {{"R"}, {"G"}, {"G"}, {"R"}}, 1},
                    WriterCase{"NineteenWideRowsChangeAndStay", kChanging, 1},
                    WriterCase{"NumberGainsADigit", kChanging, 8},
                    WriterCase{"NumberPasses99", kChanging, 97},
                    WriterCase{"NumberPasses999", kChanging, 998},
                    WriterCase{"NumberPasses64Bits", kChanging, TCount{"18446744073709551614"}},
                    WriterCase{"SixteenWide",
                               {{"RRRRRRRRGGGGGGGG", "GRGRGRGRGRGRGRGR"},
                                {"GGGGGGGGRRRRRRRR", "GRGRGRGRGRGRGRGR"},
                                {"GGGGGGGGRRRRRRRR", "RGRGRGRGRGRGRGRG"}},
                               9},
                    WriterCase{
                        "TenByTen",
                        {{"RGGGGGGGGG", "GRGGGGGGGG", "GGRGGGGGGG", "GGGRGGGGGG", "GGGGRGGGGG",
                          "GGGGGRGGGG", "GGGGGGRGGG", "GGGGGGGRGG", "GGGGGGGGRG", "GGGGGGGGGR"},
                         {"RGGGGGGGGG", "GRGGGGGGGG", "GGRGGGGGGG", "GGGRGGGGGG", "GGGGRGGGGG",
                          "GGGGGRGGGG", "GGGGGGRGGG", "GGGGGGGRGG", "GGGGGGGGGR", "GGGGGGGGRG"}},
                        99}),
    CaseName());

// A stream listing takes the text in one piece; a line list gets the same lines one by one.
TEST(AppendLinesTest, SplitsIntoLinesWhereALineListKeepsThem) {
  TLineList listing;
  listing.AppendLines("找到方案1\n空雷\n\n雷空\n");
  EXPECT_EQ(listing.lines, (std::vector<std::string>{"找到方案1", "空雷", "", "雷空"}));
}

}  // namespace
