// The listing drawn as text, as a picture of each solution (a small grid, black for a run cell),
// or both side by side. Only the items in sight are drawn, so a listing of 10,000 large grids
// shows at once and scrolls as smoothly as one of ten.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "go_command/listing_layout.h"

class TListingView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TListingView(QWidget* parent = nullptr);

  /// Lines joined by '\n'; keep_place: the listing grew, and the view stays where it was.
  void SetListing(const QString& listing, bool keep_place = false);
  /// Marks the cells (row by row, true for marked) on every picture of a grid of that many
  /// cells: the cells that differ between solutions. Empty: none.
  void SetMarks(std::vector<bool> marked);
  const std::vector<bool>& Marks() const { return marked_; }
  void SetShow(TListingShow show);
  void SetPlaceholder(const QString& text);  // shown while there is no listing
  QString Listing() const { return listing_; }
  TListingShow Show() const { return show_; }
  const TListingLayout& Layout() const { return layout_; }
  int LineHeight() const;
  int TextLeft() const;     // where each line's text starts in the content
  int PictureLeft() const;  // where each picture starts in the content
  int PictureTop() const;   // where each picture starts below its solution's top
  /// Room left of a picture of `rows` rows for its row numbers (a ruler every five rows).
  static int RulerWidth(int rows);
  int ContentWidth() const;
  /// The first and last item drawn by the last paint: only those in sight are.
  std::pair<int64_t, int64_t> LastDrawn() const { return last_drawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // the copy keys copy the whole listing
  void changeEvent(QEvent* event) override;       // a new font lays the listing out again

 private:
  QStringView Line(std::size_t line) const;
  void LayOut();
  void UpdateScrollBars();
  void DrawPicture(QPainter& painter, std::size_t first_line, int left, int top,
                   const QRect& exposed) const;
  void DrawLine(QPainter& painter, QStringView line, int left, int top, bool fit) const;
  // The picture's row and column numbers, every five lines (or more where cells are small).
  void DrawRuler(QPainter& painter, int left, int top) const;
  int RulerHeight() const;  // above a picture, for its column numbers

  QString listing_;
  std::vector<std::size_t> starts_;
  TListingShape shape_;
  TListingShow show_ = TListingShow::kPictures;
  TListingLayout layout_{TListingShape{}, TListingShow::kPictures, 1};
  QString placeholder_;
  int text_width_ = 0;   // of a solution's widest line
  int other_width_ = 0;  // of the widest line after the solutions
  std::pair<int64_t, int64_t> last_drawn_{0, -1};
  std::vector<bool> marked_;
};
