// Where the window's components stand at any size: the described form at 10 x 10, and for other
// sizes boxes that never overlap and a listing box that reaches past them.
#include "go_command/form_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

bool Overlap(const TPlace& a, const TPlace& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool Inside(const TPlace& place, int width, int height) {
  return place.left >= 0 && place.top >= 0 && place.Right() <= width && place.Bottom() <= height;
}

TEST(FormLayoutTest, TenByTenIsTheDescribedForm) {
  const TFormLayout layout = LayOutForm(10, 10);
  EXPECT_EQ(layout.width, 464);
  EXPECT_EQ(layout.height, 605);
  EXPECT_EQ(layout.listing, (TPlace{96, 168, 321, 377}));
  EXPECT_EQ(layout.button, (TPlace{8, 72, 89, 49}));
  const std::vector<int> row_tops = {179, 216, 256, 288, 328, 368, 400, 440, 480, 512};
  const std::vector<int> column_lefts = {104, 132, 171, 194, 226, 263, 286, 309, 337, 383};
  const std::vector<int> column_tops = {8, 40, 72, 104, 136, 8, 40, 72, 104, 136};
  ASSERT_EQ(layout.rows.size(), 10u);
  ASSERT_EQ(layout.columns.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(layout.rows[i], (TPlace{8, row_tops[i], 73, 21})) << "row " << i + 1;
    EXPECT_EQ(layout.columns[i], (TPlace{column_lefts[i], column_tops[i], 65, 25}))
        << "column " << i + 1;
  }
}

struct TSize {
  int columns;
  int rows;
};

class FormLayoutSizeTest : public testing::TestWithParam<TSize> {};

// No component overlaps another and each lies inside the form; rows continue down the left,
// columns stay above the listing box, and the listing box reaches past the rows and the columns
// added past the tenth, and further by what is drawn beside it.
TEST_P(FormLayoutSizeTest, ComponentsStandApartInsideTheForm) {
  const auto [columns, rows] = GetParam();
  for (const auto& [beside, boxes] :
       {std::pair{0, TBoxWidths{}}, std::pair{200, TBoxWidths{}}, std::pair{0, TBoxWidths{180, 65}},
        std::pair{0, TBoxWidths{73, 170}}, std::pair{200, TBoxWidths{400, 400}}}) {
    SCOPED_TRACE("beside " + std::to_string(beside) + ", boxes " + std::to_string(boxes.row) +
                 " and " + std::to_string(boxes.column));
    const TFormLayout layout = LayOutForm(columns, rows, beside, boxes);
    ASSERT_EQ(layout.rows.size(), static_cast<std::size_t>(rows));
    ASSERT_EQ(layout.columns.size(), static_cast<std::size_t>(columns));
    std::vector<TPlace> all = {layout.listing, layout.button};
    all.insert(all.end(), layout.rows.begin(), layout.rows.end());
    all.insert(all.end(), layout.columns.begin(), layout.columns.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(Inside(all[i], layout.width, layout.height)) << "component " << i;
      for (std::size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(Overlap(all[i], all[j])) << "components " << i << " and " << j;
    }
    for (std::size_t r = 1; r < layout.rows.size(); ++r)
      EXPECT_GT(layout.rows[r].top, layout.rows[r - 1].Bottom());
    for (const TPlace& row : layout.rows) EXPECT_EQ(row.width, boxes.row);
    for (const TPlace& column : layout.columns) EXPECT_EQ(column.width, boxes.column);
    EXPECT_GE(layout.listing.Bottom(), layout.rows.back().Bottom());
    // The described form's last column box stands past the listing box; the ones added reach
    // no further than it.
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
      EXPECT_LT(layout.columns[c].Bottom(), layout.listing.top);
      if (c >= 10) {
        EXPECT_LE(layout.columns[c].Right(), layout.listing.Right() - beside);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FormLayoutSizeTest,
                         testing::Values(TSize{1, 1}, TSize{10, 10}, TSize{25, 25}, TSize{60, 40},
                                         TSize{3, 12}, TSize{11, 9}, TSize{99, 1}, TSize{1, 99},
                                         TSize{999, 999}),
                         [](const testing::TestParamInfo<TSize>& size) {
                           return std::to_string(size.param.columns) + "x" +
                                  std::to_string(size.param.rows);
                         });

}  // namespace
