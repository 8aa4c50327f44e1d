#include "window/listing_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {

constexpr int kMargin = 4;              // around the text, as a text box keeps it
constexpr int kGapBeforePicture = 12;   // between a solution's text and its picture
constexpr int kSmallestFitPixels = 11;  // a line drawn smaller to fit stops at this size

const QColor kRunColour(Qt::black);
const QColor kGapColour(Qt::white);
const QColor kGridColour(0xbb, 0xbb, 0xbb);
const QColor kMarkColour(0xe0, 0x60, 0x00);  // a cell that differs between solutions
constexpr char16_t kRunGlyph = u'空';
constexpr int kHairlineFrom = 6;  // cells this large get a grey line between them
constexpr int kRulerPixels = 9;   // the font height of the pictures' row and column numbers
constexpr int kRulerGap = 2;      // between a number and the picture

QFont RulerFont(QFont font) {
  font.setPixelSize(kRulerPixels);
  return font;
}

// Lines numbered every `step` (5, 10, 20, 50...), the least step whose numbers, each across
// `room` pixels, stand apart along lines of `cell` pixels.
int RulerStep(int cell, int room) {
  for (int step : {5, 10, 20, 50, 100, 200, 500})
    if (step * cell >= room + kRulerGap) return step;
  return 1000;
}

int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TListingView::TListingView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  LayOut();
}

void TListingView::SetListing(const QString& listing, bool keep_place) {
  listing_ = listing;
  starts_ = LineStarts(std::u16string_view(reinterpret_cast<const char16_t*>(listing_.utf16()),
                                           static_cast<std::size_t>(listing_.size())));
  shape_ = ShapeOfListing(std::u16string_view(reinterpret_cast<const char16_t*>(listing_.utf16()),
                                              static_cast<std::size_t>(listing_.size())),
                          starts_);
  if (!keep_place) {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
  }
  LayOut();
}

void TListingView::SetMarks(std::vector<bool> marked) {
  marked_ = std::move(marked);
  viewport()->update();
}

void TListingView::SetShow(TListingShow show) {
  show_ = show;
  LayOut();
}

void TListingView::SetPlaceholder(const QString& text) {
  placeholder_ = text;
  viewport()->update();
}

int TListingView::LineHeight() const {
  return fontMetrics().lineSpacing();
}

int TListingView::TextLeft() const {
  return kMargin;
}

int TListingView::PictureLeft() const {
  return (show_ == TListingShow::kBoth ? kMargin + text_width_ + kGapBeforePicture : kMargin) +
         RulerWidth(shape_.grid_height);
}

int TListingView::PictureTop() const {
  // Beside the text, the column numbers stand in the header's line, right of its text.
  return LineHeight() + (show_ == TListingShow::kPictures ? RulerHeight() : 0);
}

int TListingView::RulerWidth(int rows) {
  const QFontMetrics metrics(RulerFont(QApplication::font()));
  return metrics.horizontalAdvance(QString::number(std::max(rows, 1))) + kRulerGap;
}

int TListingView::RulerHeight() const {
  return QFontMetrics(RulerFont(font())).height() + kRulerGap;
}

int TListingView::ContentWidth() const {
  int solution = 0;
  if (shape_.solutions > 0) {
    const int header = fontMetrics().horizontalAdvance(Line(0).toString());
    const int picture = PictureLeft() + layout_.PictureWidth();
    solution = std::max(show_ == TListingShow::kPictures ? kMargin + header : kMargin + text_width_,
                        show_ == TListingShow::kText ? 0 : picture);
  }
  return std::max(solution, kMargin + other_width_) + kMargin;
}

QStringView TListingView::Line(std::size_t line) const {
  const std::size_t end =
      line + 1 < starts_.size() ? starts_[line + 1] - 1 : static_cast<std::size_t>(listing_.size());
  return QStringView(listing_).mid(static_cast<qsizetype>(starts_[line]),
                                   static_cast<qsizetype>(end - starts_[line]));
}

void TListingView::LayOut() {
  layout_ = TListingLayout(shape_, show_, LineHeight(),
                           show_ == TListingShow::kPictures ? RulerHeight() : 0);
  const QFontMetrics metrics = fontMetrics();
  text_width_ = 0;
  // Every grid line is as wide as the first (one glyph a cell); headers grow with the number.
  for (int64_t k : {int64_t{0}, shape_.solutions - 1}) {
    if (k < 0 || k >= shape_.solutions) continue;
    const auto first = static_cast<std::size_t>(layout_.FirstLineOf(k));
    text_width_ = std::max(text_width_, metrics.horizontalAdvance(Line(first).toString()));
    if (shape_.grid_height > 0)
      text_width_ = std::max(text_width_, metrics.horizontalAdvance(Line(first + 1).toString()));
  }
  other_width_ = 0;
  const int viewport_width = viewport()->width() - 2 * kMargin;
  for (int64_t k = shape_.solutions; k < layout_.Items(); ++k) {
    const int wide = metrics.horizontalAdvance(
        Line(static_cast<std::size_t>(layout_.FirstLineOf(k))).toString());
    // Lines drawn smaller to fit take the width of the view at most, unless even the smallest
    // size is wider.
    const int smallest = wide * kSmallestFitPixels / std::max(1, font().pixelSize());
    other_width_ = std::max(other_width_, std::min(wide, std::max(viewport_width, smallest)));
    if (k - shape_.solutions > 100) break;  // a message is one line; the end of a listing two
  }
  UpdateScrollBars();
  viewport()->update();
}

void TListingView::UpdateScrollBars() {
  const QSize area = viewport()->size();
  verticalScrollBar()->setRange(0, ClampToInt(layout_.Height() - area.height()));
  verticalScrollBar()->setPageStep(area.height());
  verticalScrollBar()->setSingleStep(LineHeight());
  horizontalScrollBar()->setRange(0, std::max(0, ContentWidth() - area.width()));
  horizontalScrollBar()->setPageStep(area.width());
  horizontalScrollBar()->setSingleStep(LineHeight());
}

void TListingView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  LayOut();
}

void TListingView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) LayOut();
}

void TListingView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(listing_);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TListingView::paintEvent(QPaintEvent* event) {
  last_drawn_ = {0, -1};
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  if (listing_.isEmpty()) {
    if (placeholder_.isEmpty()) return;
    painter.setPen(palette().color(QPalette::PlaceholderText));
    DrawLine(painter, placeholder_, kMargin, kMargin, false);
    return;
  }
  const int64_t top = verticalScrollBar()->value();
  const int left = -horizontalScrollBar()->value();
  const int line_height = LineHeight();
  // Only the items that meet the exposed band are drawn.
  const int64_t first = layout_.ItemAt(top + exposed.top());
  const int64_t last = std::min(layout_.Items() - 1, layout_.ItemAt(top + exposed.bottom()));
  last_drawn_ = {first, last};
  for (int64_t k = first; k <= last; ++k) {
    const int y = static_cast<int>(layout_.ItemTop(k) - top);
    const auto line = static_cast<std::size_t>(layout_.FirstLineOf(k));
    if (!layout_.IsSolution(k)) {
      DrawLine(painter, Line(line), left + kMargin, y, true);
      continue;
    }
    DrawLine(painter, Line(line), left + kMargin, y, false);
    if (show_ != TListingShow::kPictures) {
      for (int r = 1; r <= shape_.grid_height; ++r) {
        const int row_top = y + r * line_height;
        if (row_top > exposed.bottom() || row_top + line_height < exposed.top()) continue;
        DrawLine(painter, Line(line + static_cast<std::size_t>(r)), left + kMargin, row_top, false);
      }
    }
    if (show_ != TListingShow::kText)
      DrawPicture(painter, line + 1, left + PictureLeft(), y + PictureTop(), exposed);
  }
}

void TListingView::DrawLine(QPainter& painter, QStringView line, int left, int top,
                            bool fit) const {
  const QString text = line.toString();
  QFont font = painter.font();
  if (fit) {
    // A line wider than the view is drawn smaller, as the text box draws it.
    const int visible = viewport()->width() - 2 * kMargin;
    const int wide = fontMetrics().horizontalAdvance(text);
    if (wide > visible && font.pixelSize() > 0) {
      QFont smaller = font;
      smaller.setPixelSize(std::max(kSmallestFitPixels, font.pixelSize() * visible / wide));
      painter.setFont(smaller);
    }
  }
  const QFontMetrics metrics(painter.font());
  // Lines of one height, each text centred in its line as the text box centres it.
  const int baseline = top + (LineHeight() - metrics.height()) / 2 + metrics.ascent();
  painter.drawText(left, baseline, text);
  painter.setFont(font);
}

void TListingView::DrawPicture(QPainter& painter, std::size_t first_line, int left, int top,
                               const QRect& exposed) const {
  const int cell = layout_.Cell();
  const QRect whole(left, top, layout_.PictureWidth(), layout_.PictureHeight());
  const QRect shown = whole.intersected(exposed);
  if (shown.isEmpty()) return;
  painter.fillRect(shown, kGridColour);
  const int gap = cell >= kHairlineFrom ? 1 : 0;
  const std::size_t marks_for = static_cast<std::size_t>(shape_.grid_width * shape_.grid_height);
  const int first_row = (shown.top() - top) / cell;
  const int last_row = std::min(shape_.grid_height - 1, (shown.bottom() - top) / cell);
  const int first_column = (shown.left() - left) / cell;
  const int last_column = std::min(shape_.grid_width - 1, (shown.right() - left) / cell);
  for (int r = first_row; r <= last_row; ++r) {
    const QStringView row = Line(first_line + static_cast<std::size_t>(r));
    for (int c = first_column; c <= last_column && c < row.size(); ++c) {
      const bool run = row[c] == QChar(kRunGlyph);
      painter.fillRect(left + c * cell, top + r * cell, cell - gap, cell - gap,
                       run ? kRunColour : kGapColour);
      const std::size_t at = static_cast<std::size_t>(r * shape_.grid_width + c);
      if (marked_.size() == marks_for && marked_[at]) {
        // A square in the cell's middle, seen on black and on white alike.
        const int side = std::max(1, (cell - gap) / 2);
        const int inset = (cell - gap - side) / 2;
        painter.fillRect(left + c * cell + inset, top + r * cell + inset, side, side, kMarkColour);
      }
    }
  }
  DrawRuler(painter, left, top);
}

void TListingView::DrawRuler(QPainter& painter, int left, int top) const {
  const int cell = layout_.Cell();
  const QFont font = painter.font();
  painter.setFont(RulerFont(font));
  const QFontMetrics metrics(painter.font());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  // Column numbers above the picture, each centred on its column; row numbers left of it, each
  // level with its row and ending by the picture.
  const int widest = metrics.horizontalAdvance(QString::number(shape_.grid_width));
  const int column_step = RulerStep(cell, widest);
  for (int c = column_step; c <= shape_.grid_width; c += column_step) {
    const QString number = QString::number(c);
    const int centre = left + (c - 1) * cell + cell / 2;
    painter.drawText(centre - metrics.horizontalAdvance(number) / 2,
                     top - kRulerGap - metrics.descent(), number);
  }
  const int row_step = RulerStep(cell, metrics.ascent());
  for (int r = row_step; r <= shape_.grid_height; r += row_step) {
    const QString number = QString::number(r);
    const int middle = top + (r - 1) * cell + cell / 2;
    painter.drawText(left - kRulerGap - metrics.horizontalAdvance(number),
                     middle + metrics.ascent() / 2, number);
  }
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::Text));
}
