#include "go_command/listing_layout.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kHeaderWords = u"找到方案";
constexpr char16_t kRunGlyph = u'空';
constexpr char16_t kGapGlyph = u'雷';

// A picture's size in pixels, about; its cells between these sides.
constexpr int kPictureSide = 200;
constexpr int kSmallestCell = 2;
constexpr int kLargestCell = 16;

std::u16string_view Line(std::u16string_view text, const std::vector<std::size_t>& starts,
                         std::size_t line) {
  const std::size_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
  return text.substr(starts[line], end - starts[line]);
}

bool IsHeader(std::u16string_view line) {
  if (!line.starts_with(kHeaderWords) || line.size() == kHeaderWords.size()) return false;
  return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(kHeaderWords.size()), line.end(),
                     [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool IsGridLine(std::u16string_view line) {
  return !line.empty() && std::all_of(line.begin(), line.end(),
                                      [](char16_t c) { return c == kRunGlyph || c == kGapGlyph; });
}

}  // namespace

std::vector<std::size_t> LineStarts(std::u16string_view text) {
  std::vector<std::size_t> starts;
  if (text.empty()) return starts;
  starts.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == u'\n') starts.push_back(i + 1);
  return starts;
}

TListingShape ShapeOfListing(std::u16string_view text, const std::vector<std::size_t>& starts) {
  TListingShape shape;
  shape.lines = static_cast<int64_t>(starts.size());
  if (starts.empty() || !IsHeader(Line(text, starts, 0))) return shape;
  std::size_t height = 0;
  while (height + 1 < starts.size() && IsGridLine(Line(text, starts, height + 1))) ++height;
  if (height == 0) return shape;
  const std::size_t width = Line(text, starts, 1).size();
  // Every solution has the same height, and the other lines come after them all, so the last
  // solution is found by halving: block k starts with a header exactly while k < solutions.
  const std::size_t block = height + 1;
  std::size_t low = 1;
  std::size_t high = starts.size() / block;
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (IsHeader(Line(text, starts, (middle - 1) * block)))
      low = middle;
    else
      high = middle - 1;
  }
  shape.solutions = static_cast<int64_t>(low);
  shape.grid_width = static_cast<int>(width);
  shape.grid_height = static_cast<int>(height);
  return shape;
}

int PictureCellSide(int grid_width, int grid_height) {
  const int side = std::max({grid_width, grid_height, 1});
  return std::clamp(kPictureSide / side, kSmallestCell, kLargestCell);
}

TListingLayout::TListingLayout(const TListingShape& shape, TListingShow show, int line_height,
                               int ruler_height)
    : shape_(shape),
      other_lines_(shape.lines - shape.solutions * (shape.grid_height + 1)),
      line_height_(std::max(line_height, 1)),
      cell_(PictureCellSide(shape.grid_width, shape.grid_height)) {
  // A picture stands under its header and its ruler with a cell's margin below; beside the
  // text, it starts level with the grid's first line.
  const int64_t text = (shape.grid_height + 1) * line_height_;
  const int64_t picture =
      line_height_ + ruler_height + static_cast<int64_t>(shape.grid_height) * cell_ + cell_;
  switch (show) {
    case TListingShow::kText:
      block_height_ = text;
      break;
    case TListingShow::kPictures:
      block_height_ = picture;
      break;
    case TListingShow::kBoth:
      block_height_ = std::max(text, picture);
      break;
  }
}

int64_t TListingLayout::ItemTop(int64_t item) const {
  const int64_t solutions = std::min(item, shape_.solutions);
  return solutions * block_height_ + (item - solutions) * line_height_;
}

int64_t TListingLayout::ItemHeight(int64_t item) const {
  return IsSolution(item) ? block_height_ : line_height_;
}

int64_t TListingLayout::ItemAt(int64_t y) const {
  if (y < 0) return 0;
  const int64_t solutions_end = shape_.solutions * block_height_;
  const int64_t item =
      y < solutions_end ? y / block_height_ : shape_.solutions + (y - solutions_end) / line_height_;
  return std::min(item, Items());
}

int64_t TListingLayout::FirstLineOf(int64_t item) const {
  const int64_t solutions = std::min(item, shape_.solutions);
  return solutions * (shape_.grid_height + 1) + (item - solutions);
}
