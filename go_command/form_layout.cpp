#include "go_command/form_layout.h"

#include <algorithm>
#include <array>

namespace {

// The described 10 x 10 form.
constexpr int kFormWidth = 464;
constexpr int kFormHeight = 605;
constexpr TPlace kListing{96, 168, 321, 377};
constexpr TPlace kButton{8, 72, 89, 49};
constexpr int kRowLeft = 8;
constexpr int kRowBoxWidth = TBoxWidths{}.row;
constexpr int kRowBoxHeight = 21;
constexpr std::array<int, 10> kRowTops = {179, 216, 256, 288, 328, 368, 400, 440, 480, 512};
constexpr int kColumnBoxWidth = TBoxWidths{}.column;
constexpr int kColumnBoxHeight = 25;
constexpr int kGroupSize = 5;
constexpr std::array<int, 10> kColumnLefts = {104, 132, 171, 194, 226, 263, 286, 309, 337, 383};
constexpr std::array<int, 5> kColumnTops = {8, 40, 72, 104, 136};

// Past the tenth row, rows keep about the described spacing; past the second group of columns,
// each group repeats the first one a step further right, clear of the group before it.
constexpr int kRowStep = 37;
constexpr int kColumnGroupStep = 159;
// Between a wider column box and the one of the next group at its height.
constexpr int kColumnGap = 8;

// Margins kept past the last box: around the listing box and around the form.
constexpr int kListingPastRow = 12;
constexpr int kListingPastColumn = 16;
constexpr int kFormPastListingRight = 47;
constexpr int kFormPastListingBottom = 60;
constexpr int kGapBesideListing = 36;

int RowTop(int row) {  // row from 0
  const int described = static_cast<int>(kRowTops.size());
  return row < described ? kRowTops[static_cast<std::size_t>(row)]
                         : kRowTops.back() + (row - described + 1) * kRowStep;
}

// Column boxes of the described width stand as the described form has them; wider ones stand
// as each group past the second does, a step apart wide enough for them. shift: how much wider
// the row boxes are, which moves every column box right.
TPlace ColumnPlace(int column, int width, int shift) {  // column from 0
  const int group = column / kGroupSize;
  const int in_group = column % kGroupSize;
  const int top = kColumnTops[static_cast<std::size_t>(in_group)];
  if (group < 2 && width == kColumnBoxWidth)
    return {kColumnLefts[static_cast<std::size_t>(column)] + shift, top, width, kColumnBoxHeight};
  const int step = std::max(kColumnGroupStep, width + kColumnGap);
  const int left = kColumnLefts[static_cast<std::size_t>(in_group)] + group * step + shift;
  return {left, top, width, kColumnBoxHeight};
}

}  // namespace

TFormLayout LayOutForm(int columns, int rows, int beside_listing, TBoxWidths boxes) {
  boxes.row = std::max(boxes.row, kRowBoxWidth);
  boxes.column = std::max(boxes.column, kColumnBoxWidth);
  const int shift = boxes.row - kRowBoxWidth;
  TFormLayout layout;
  for (int r = 0; r < rows; ++r)
    layout.rows.push_back({kRowLeft, RowTop(r), boxes.row, kRowBoxHeight});
  for (int c = 0; c < columns; ++c) layout.columns.push_back(ColumnPlace(c, boxes.column, shift));

  const int listing_left = kListing.left + shift;
  int right = kListing.Right() + shift;
  int bottom = kListing.Bottom();
  for (int r = 10; r < rows; ++r)
    bottom = std::max(bottom, layout.rows[static_cast<std::size_t>(r)].Bottom() + kListingPastRow);
  // The described form's last column box stands past the listing box; wider ones are reached.
  const int first_reached = boxes.column == kColumnBoxWidth ? 10 : 0;
  for (int c = first_reached; c < columns; ++c) {
    right =
        std::max(right, layout.columns[static_cast<std::size_t>(c)].Right() + kListingPastColumn);
  }
  if (beside_listing > 0) right += beside_listing + kGapBesideListing;
  layout.listing = {listing_left, kListing.top, right - listing_left, bottom - kListing.top};
  layout.button = kButton;
  layout.width = std::max(kFormWidth + shift, right + kFormPastListingRight);
  layout.height = std::max(kFormHeight, bottom + kFormPastListingBottom);
  return layout;
}
