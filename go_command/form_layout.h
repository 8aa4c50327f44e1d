// Where the window's components stand for a puzzle of any size. At 10 x 10 this is the form as
// window/main_form.ui describes it; for other sizes the row boxes continue down the left, the
// column boxes continue in further diagonal groups of five, and the listing box grows to reach
// past the last of them, as the web page lays its form out.
#pragma once

#include <vector>

// A component's rectangle in the form, in pixels from the form's top left.
struct TPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool operator==(const TPlace&) const = default;
};

struct TFormLayout {
  std::vector<TPlace> rows;     // the row boxes, top row first
  std::vector<TPlace> columns;  // the column boxes, left column first
  TPlace listing;               // Memo1
  TPlace button;                // "GO"
  int width = 0;                // the form's client area
  int height = 0;
};

// The widths of the clue boxes: the described form's, or more for longer clues.
struct TBoxWidths {
  int row = 73;
  int column = 65;

  bool operator==(const TBoxWidths&) const = default;
};

/// The form for a puzzle of `columns` x `rows` (each at least 1). The listing box is wider by
/// beside_listing pixels, room for what is drawn beside its text (the pictures), plus a gap.
/// Boxes wider than the described ones move what stands right of them, and column boxes of
/// another group apart, so that nothing overlaps.
TFormLayout LayOutForm(int columns, int rows, int beside_listing = 0, TBoxWidths boxes = {});
