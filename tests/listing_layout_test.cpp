// Which lines of a listing are solutions, and where each item stands when solutions are drawn as
// text, pictures or both.
#include "go_command/listing_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/listing.h"
#include "puzzle/listing_words.h"
#include "solver/values/puzzle.h"

namespace {

// The listing the window shows for a puzzle: at most `listed` solutions, then the lines after.
std::u16string ListingOf(const TPuzzle& puzzle, int listed) {
  TLineList listing;
  ListPuzzle(puzzle, listing, TSearchLimits{TCount(listed), std::nullopt});
  std::string text;
  for (std::size_t i = 0; i < listing.lines.size(); ++i)
    text += (i == 0 ? "" : "\n") + listing.lines[i];
  std::u16string wide;
  // The glyphs 空, 雷 and the words are all in the Basic Multilingual Plane.
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      wide += static_cast<char16_t>(byte);
      i += 1;
    } else if (byte < 0xE0) {
      wide += static_cast<char16_t>(((byte & 0x1F) << 6) | (text[i + 1] & 0x3F));
      i += 2;
    } else {
      wide += static_cast<char16_t>(((byte & 0x0F) << 12) |
                                    ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                    (static_cast<unsigned char>(text[i + 2]) & 0x3F));
      i += 3;
    }
  }
  return wide;
}

// Every clue "1" at n x n: n! solutions.
TPuzzle Ones(int n) {
  return TPuzzle{n, n, std::vector<TRuns>(static_cast<std::size_t>(n), TRuns{1}),
                 std::vector<TRuns>(static_cast<std::size_t>(n), TRuns{1})};
}

struct TShapeCase {
  std::string name;
  std::u16string listing;
  TListingShape shape;
};

class ListingShapeTest : public testing::TestWithParam<TShapeCase> {};

TEST_P(ListingShapeTest, FindsTheSolutions) {
  const std::u16string& listing = GetParam().listing;
  EXPECT_EQ(ShapeOfListing(listing, LineStarts(listing)), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, ListingShapeTest,
    testing::Values(
        TShapeCase{"empty", u"", {0, 0, 0, 0}},
        TShapeCase{"a message", u"第3行的提示超出10格", {1, 0, 0, 0}},
        TShapeCase{"a header alone", u"找到方案1", {1, 0, 0, 0}},
        TShapeCase{"one solution 1x1", ListingOf(Ones(1), 10), {2, 1, 1, 1}},
        TShapeCase{"six solutions 3x3 and the total", ListingOf(Ones(3), 10), {25, 6, 3, 3}},
        TShapeCase{"four of 24 listed, left out and total", ListingOf(Ones(4), 4), {22, 4, 4, 4}},
        TShapeCase{"wide and short",
                   ListingOf(TPuzzle{5, 1, {{5}}, {{1}, {1}, {1}, {1}, {1}}}, 9),
                   {2, 1, 5, 1}}),
    [](const testing::TestParamInfo<TShapeCase>& listing_case) {
      std::string name;
      for (char c : listing_case.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PictureCellSideTest, AboutTwoHundredPixelsBetweenTwoAndSixteenACell) {
  EXPECT_EQ(PictureCellSide(1, 1), 16);
  EXPECT_EQ(PictureCellSide(10, 10), 16);
  EXPECT_EQ(PictureCellSide(25, 25), 8);
  EXPECT_EQ(PictureCellSide(60, 40), 3);
  EXPECT_EQ(PictureCellSide(999, 1), 2);
}

// Six solutions of 3 x 3, lines 10 pixels high, cells of 16: each mode's block, then the
// closing line.
TEST(ListingLayoutTest, ItemsStandOneBelowTheOther) {
  const std::u16string listing = ListingOf(Ones(3), 10);
  const TListingShape shape = ShapeOfListing(listing, LineStarts(listing));
  struct TMode {
    TListingShow show;
    int64_t block;
  };
  for (const TMode mode :
       {TMode{TListingShow::kText, 4 * 10}, TMode{TListingShow::kPictures, 10 + 3 * 16 + 16},
        TMode{TListingShow::kBoth, 10 + 3 * 16 + 16}}) {
    const TListingLayout layout(shape, mode.show, 10);
    ASSERT_EQ(layout.Items(), 7);
    EXPECT_EQ(layout.ItemHeight(0), mode.block);
    EXPECT_EQ(layout.ItemTop(5), 5 * mode.block);
    EXPECT_EQ(layout.ItemTop(6), 6 * mode.block);
    EXPECT_EQ(layout.Height(), 6 * mode.block + 10);
    EXPECT_EQ(layout.FirstLineOf(6), 24);
    EXPECT_EQ(layout.ItemAt(0), 0);
    EXPECT_EQ(layout.ItemAt(mode.block - 1), 0);
    EXPECT_EQ(layout.ItemAt(mode.block), 1);
    EXPECT_EQ(layout.ItemAt(6 * mode.block + 9), 6);
    EXPECT_EQ(layout.ItemAt(layout.Height()), 7);
  }
}

}  // namespace
