// The listing drawn as text, as pictures (a small grid a solution, filled for a run cell) or both:
// which lines are solutions, and where each item of the listing stands, so that a view can draw
// only the items in sight however long the listing is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What the listing shows of each solution.
enum class TListingShow { kText, kPictures, kBoth };

// Where each line of a listing text begins: offsets into it, a line after each '\n'. An empty
// text has no line.
std::vector<std::size_t> LineStarts(std::u16string_view text);

// A listing's solutions and the lines after them (the left-out count, the closing line) or, in
// place of solutions, its message.
struct TListingShape {
  int64_t lines = 0;      // every line of the listing
  int64_t solutions = 0;  // solutions at its start, each a header and grid_height grid lines
  int grid_width = 0;     // cells in a grid line
  int grid_height = 0;    // grid lines of a solution

  bool operator==(const TListingShape&) const = default;
};

/// The shape of a listing whose lines begin at line_starts: solutions are a header "找到方案N"
/// followed by lines of 空 and 雷 only, all of one length, and come before every other line.
TListingShape ShapeOfListing(std::u16string_view text, const std::vector<std::size_t>& line_starts);

/// The side of a picture's cell in pixels: a picture about 200 pixels across, cells of 2 to 16.
int PictureCellSide(int grid_width, int grid_height);

// The items of a listing top to bottom: solution k (from 0) while k < solutions, then the other
// lines one by one. Heights in pixels, from the height of a line of text and of the ruler drawn
// above each picture (its column numbers).
class TListingLayout {
 public:
  TListingLayout(const TListingShape& shape, TListingShow show, int line_height,
                 int ruler_height = 0);

  int64_t Items() const { return shape_.solutions + other_lines_; }
  int64_t Height() const { return ItemTop(Items()); }
  int64_t ItemTop(int64_t item) const;
  int64_t ItemHeight(int64_t item) const;
  int64_t ItemAt(int64_t y) const;          // the item under y, or Items() past the last
  int64_t FirstLineOf(int64_t item) const;  // the item's first line in the listing
  bool IsSolution(int64_t item) const { return item < shape_.solutions; }
  int Cell() const { return cell_; }
  int PictureWidth() const { return shape_.grid_width * cell_; }
  int PictureHeight() const { return shape_.grid_height * cell_; }

 private:
  TListingShape shape_;
  int64_t other_lines_ = 0;
  int64_t line_height_ = 1;
  int64_t block_height_ = 1;  // one solution's
  int cell_ = 0;
};
