#include "window/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "go_command/form_layout.h"
#include "go_command/go_command.h"
#include "go_command/listed_limit.h"
#include "go_command/opened_puzzle.h"
#include "ui_main_form.h"
#include "window/dropped_file.h"
#include "window/listing_view.h"
#include "window/qt_components.h"

namespace {

// Where the window opens, in pixels from the screen's top left; the window manager may move it.
constexpr int kFormLeft = 173;
constexpr int kFormTop = 60;

// The size the form is described at.
constexpr int kDescribedSide = 10;

// Font heights in pixels. The form description carries only point sizes, which would scale with
// the screen's dots per inch, so the pixel sizes are set here. A grid line is ten full-width
// glyphs, each as wide as the font is high: 280 pixels and the document's margins (8) fit in the
// 305 that Memo1 shows beside its vertical scroll bar in Qt's Fusion style, with room left for
// the wider scroll bars of other styles.
constexpr int kFormFontPixels = 11;
constexpr int kListingFontPixels = 28;

// Past 10 x 10 a clue box is as wide as its text, with room for its frame and margins, up to a
// width past which the box scrolls its text.
constexpr int kBoxTextPadding = 14;
constexpr int kWidestBox = 400;

// Most searches end within a few milliseconds; the status shows only for those that do not, so
// that the listing box does not flicker on every GO.
constexpr int kStatusDelayMs = 100;

// How often the window looks at what a long search has found: often enough to seem at once,
// seldom enough that laying out a long listing again does not take the window's time.
constexpr int kNewsIntervalMs = 250;

const QString kSearchingStatus = QStringLiteral("正在搜索……");

// The family named in the form description rarely exists outside Windows; a sans-serif hint lets
// the fallback be a sans-serif face too, and glyphs it lacks (the Chinese ones) come from any
// installed font that has them.
QFont WithPixelSize(QFont font, int pixels) {
  font.setPixelSize(pixels);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// "1 solution listed", "2 solutions listed"...
QString ListedWords(int64_t listed) {
  return listed == 1 ? TForm1::tr("1 solution listed")
                     : TForm1::tr("%1 solutions listed").arg(listed);
}

QRect Rect(const TPlace& place) {
  return {place.left, place.top, place.width, place.height};
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
  ui->setupUi(this);
  move(kFormLeft, kFormTop);
  setWindowIcon(QIcon(QStringLiteral(":/icons/nonolist.svg")));
  setFont(WithPixelSize(font(), kFormFontPixels));
  ui->Memo1->setFont(WithPixelSize(ui->Memo1->font(), kListingFontPixels));
  connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  boxes_ = {ui->Edit1,  ui->Edit2,  ui->Edit3,  ui->Edit4,  ui->Edit5,  ui->Edit6,  ui->Edit7,
            ui->Edit8,  ui->Edit9,  ui->Edit10, ui->Edit11, ui->Edit12, ui->Edit13, ui->Edit14,
            ui->Edit15, ui->Edit16, ui->Edit17, ui->Edit18, ui->Edit19, ui->Edit20};
  for (QLineEdit* box : boxes_) {
    // Qt cuts a box's text at 32,767 characters by default; the command line reads a clue
    // whole, and so must the window.
    box->setMaxLength(std::numeric_limits<int>::max());
    // Return in a clue box presses GO, the form's default button.
    connect(box, &QLineEdit::returnPressed, ui->Button1, &QPushButton::click);
    connect(box, &QLineEdit::editingFinished, this, &TForm1::FitBoxesToClues);
    box->installEventFilter(this);
  }
  ui->Memo1->viewport()->installEventFilter(this);
  setAcceptDrops(true);
  // The tab order starts at the listing box; typing starts at the first clue.
  ui->Edit1->setFocus();
  status_delay_.setSingleShot(true);
  status_delay_.setInterval(kStatusDelayMs);
  connect(&status_delay_, &QTimer::timeout, this, &TForm1::ShowSearching);
  news_timer_.setInterval(kNewsIntervalMs);
  connect(&news_timer_, &QTimer::timeout, this, &TForm1::ShowNews);
}

TForm1::~TForm1() {
  blockSignals(true);  // whoever listens may be going too
  // The boxes outlive this part of the form: one that loses the focus as the form closes must
  // not call it back.
  for (QLineEdit* box : boxes_) box->disconnect(this);
  go_thread_.Stop();
  SetBusy(false);
}

void TForm1::Button1Click() {
  if (width_ == kDescribedSide && height_ == kDescribedSide) {
    // The boxes are read here, on the window's thread; the search gets a copy.
    StartSearch([components = ListComponents(*this), this](TGoThread::TListingDone done) {
      go_thread_.Start(components, kWindowListedLimit, std::move(done));
    });
    return;
  }
  auto puzzle = ReadBoxes(width_, height_, BoxTexts());
  if (const auto* message = std::get_if<std::string>(&puzzle)) {
    ShowMessage(*message);
    return;
  }
  StartSearch([&puzzle, this](TGoThread::TListingDone done) {
    go_thread_.StartPuzzle(std::get<TPuzzle>(std::move(puzzle)), WindowListedLimit(width_, height_),
                           std::move(done));
  });
}

bool TForm1::OpenFile(const QString& path) {
  auto opened = OpenPuzzleFile(QFile::encodeName(path).toStdString());
  if (const auto* message = std::get_if<std::string>(&opened)) {
    ShowMessage(*message);
    return false;
  }
  TOpenedPuzzle& puzzle = std::get<TOpenedPuzzle>(opened);
  SetPuzzleSize(puzzle.text.width, puzzle.text.height);
  for (std::size_t box = 0; box < boxes_.size(); ++box) {
    boxes_[box]->setText(QString::fromStdString(puzzle.text.clues[box]));
    boxes_[box]->setCursorPosition(0);  // a clue too long for its box shows its start
  }
  FitBoxesToClues();
  opened_goal_ = std::move(puzzle.goal);
  opened_texts_ = BoxTexts();
  opened_width_ = width_;
  emit FileOpened(path);
  if (const auto* message = std::get_if<std::string>(&puzzle.puzzle)) {
    ShowMessage(*message);
  } else {
    StartSearch([&puzzle, this](TGoThread::TListingDone done) {
      go_thread_.StartPuzzle(std::get<TPuzzle>(std::move(puzzle.puzzle)),
                             WindowListedLimit(width_, height_), std::move(done));
    });
  }
  return true;
}

std::variant<TPuzzle, std::string> TForm1::BoxesPuzzle() const {
  return ReadBoxes(width_, height_, BoxTexts());
}

std::optional<std::vector<bool>> TForm1::BoxesGoal() const {
  if (!opened_goal_ || width_ != opened_width_ || BoxTexts() != opened_texts_) return std::nullopt;
  return opened_goal_;
}

void TForm1::MarkCells(const std::vector<bool>& marked) {
  marked_ = marked;
  if (view_ != nullptr) view_->SetMarks(marked_);
}

void TForm1::StartSearch(const std::function<void(TGoThread::TListingDone)>& begin) {
  if (go_thread_.Stop()) emit SearchStopped();
  const uint64_t go = ++go_;
  MarkCells({});
  SetBusy(true);
  search_clock_.start();
  listed_so_far_ = 0;
  status_delay_.start();
  begin([this, go](std::string listing) {
    // On the search's thread: the text is made ready here and shown on the window's thread.
    QMetaObject::invokeMethod(
        this, [this, go, text = QString::fromStdString(listing)] { ShowListing(go, text); },
        Qt::QueuedConnection);
  });
}

void TForm1::ShowMessage(const std::string& message) {
  if (go_thread_.Stop()) emit SearchStopped();
  MarkCells({});
  ShowListing(++go_, QString::fromStdString(message));
}

void TForm1::SetPuzzleSize(int columns, int rows) {
  columns = std::clamp(columns, 1, kLargestSide);
  rows = std::clamp(rows, 1, kLargestSide);
  if (columns == width_ && rows == height_) return;
  // Each line's box keeps its text; boxes are renumbered rows first, as the form numbers them.
  const std::vector<std::string> texts = BoxTexts();
  const auto text_of = [&](bool row, int line) {  // line from 0
    const int had = row ? height_ : width_;
    if (line >= had) return QStringLiteral("0");
    return QString::fromStdString(texts[static_cast<std::size_t>(row ? line : height_ + line)]);
  };
  std::vector<QString> new_texts;
  for (int r = 0; r < rows; ++r) new_texts.push_back(text_of(true, r));
  for (int c = 0; c < columns; ++c) new_texts.push_back(text_of(false, c));

  const std::size_t boxes = static_cast<std::size_t>(columns + rows);
  while (boxes_.size() > boxes) {
    delete boxes_.back();
    boxes_.pop_back();
  }
  // New boxes come last among the form's components, and after the last box in the tab order.
  while (boxes_.size() < boxes) {
    QLineEdit* box = NewBox();
    setTabOrder(boxes_.back(), box);
    boxes_.push_back(box);
  }
  width_ = columns;
  height_ = rows;
  for (std::size_t box = 0; box < boxes; ++box) {
    boxes_[box]->setObjectName(QStringLiteral("Edit%1").arg(box + 1));
    boxes_[box]->setText(new_texts[box]);
    // Past 10 x 10 the diagonal groups no longer show which box is which line; the described
    // form has no tips.
    const int line = static_cast<int>(box) + 1;
    if (columns == kDescribedSide && rows == kDescribedSide)
      boxes_[box]->setToolTip(QString());
    else
      boxes_[box]->setToolTip(line <= rows ? tr("Row %1").arg(line)
                                           : tr("Column %1").arg(line - rows));
  }
  PlaceComponents();
  // The listing was of the clues of the old size: it goes, and so does a search for them.
  StopSearch();
  listing_.clear();
  MarkCells({});
  ShowListingBox();
  ShowListingText();
  emit StatusChanged(QString());
  emit PuzzleSizeChanged(columns, rows);
}

QLineEdit* TForm1::NewBox() {
  auto* box = new QLineEdit(this);
  box->setMaxLength(std::numeric_limits<int>::max());
  connect(box, &QLineEdit::returnPressed, ui->Button1, &QPushButton::click);
  connect(box, &QLineEdit::editingFinished, this, &TForm1::FitBoxesToClues);
  box->installEventFilter(this);
  box->show();
  return box;
}

std::vector<std::string> TForm1::BoxTexts() const {
  std::vector<std::string> texts;
  for (const QLineEdit* box : boxes_) texts.push_back(box->text().toStdString());
  return texts;
}

TBoxWidths TForm1::BoxWidths() const {
  TBoxWidths widths;
  if (width_ == kDescribedSide && height_ == kDescribedSide) return widths;
  for (std::size_t box = 0; box < boxes_.size(); ++box) {
    const QLineEdit& edit = *boxes_[box];
    const int wanted =
        std::min(kWidestBox, edit.fontMetrics().horizontalAdvance(edit.text()) + kBoxTextPadding);
    int& width = box < static_cast<std::size_t>(height_) ? widths.row : widths.column;
    width = std::max(width, wanted);
  }
  return widths;
}

void TForm1::FitBoxesToClues() {
  if (BoxWidths() != laid_out_boxes_) PlaceComponents();
}

void TForm1::PlaceComponents() {
  // Beside the text, room for the pictures and their row numbers.
  const int beside = show_ == TListingShow::kBoth ? width_ * PictureCellSide(width_, height_) +
                                                        TListingView::RulerWidth(height_)
                                                  : 0;
  laid_out_boxes_ = BoxWidths();
  const TFormLayout layout = LayOutForm(width_, height_, beside, laid_out_boxes_);
  for (int r = 0; r < height_; ++r)
    boxes_[static_cast<std::size_t>(r)]->setGeometry(
        Rect(layout.rows[static_cast<std::size_t>(r)]));
  for (int c = 0; c < width_; ++c) {
    boxes_[static_cast<std::size_t>(height_ + c)]->setGeometry(
        Rect(layout.columns[static_cast<std::size_t>(c)]));
  }
  ui->Button1->setGeometry(Rect(layout.button));
  ui->Memo1->setGeometry(Rect(layout.listing));
  if (view_ != nullptr) view_->setGeometry(Rect(layout.listing));
  resize(layout.width, layout.height);
  emit LaidOut();
}

void TForm1::SetShow(TListingShow show) {
  if (show == show_) return;
  show_ = show;
  ShowListingBox();
  PlaceComponents();
}

bool TForm1::ListsInMemo() const {
  return show_ == TListingShow::kText && width_ == kDescribedSide && height_ == kDescribedSide;
}

void TForm1::ShowListingBox() {
  if (ListsInMemo()) {
    if (view_ != nullptr) {
      // The described form has no other component. Taken out at once, deleted once its events
      // (a drop on it may have brought us here) are over.
      view_->hide();
      view_->setParent(nullptr);
      view_->deleteLater();
      view_ = nullptr;
    }
    ui->Memo1->show();
    if (!memo_filled_) FillMemo();
    return;
  }
  if (view_ == nullptr) {
    view_ = new TListingView(this);
    view_->setObjectName(QStringLiteral("ListingView"));
    view_->setFont(ui->Memo1->font());
    view_->setGeometry(ui->Memo1->geometry());
    view_->viewport()->installEventFilter(this);
    // In the tab order where the listing box stands.
    setTabOrder(ui->Memo1, view_);
    view_->SetListing(listing_);
    view_->SetMarks(marked_);
    view_->SetPlaceholder(ui->Memo1->placeholderText());
  }
  view_->SetShow(show_);
  view_->show();
  ui->Memo1->hide();
}

void TForm1::Stop() {
  if (!busy_) {
    StopSearch();
    return;
  }
  const TSearchNews news = go_thread_.News();  // the last of it: nothing comes after the stop
  if (!go_thread_.Stop()) {
    // The search finished before the stop: its whole listing is on its way (ShowListing), and
    // shows as if Stop had not been pressed. Nothing finished is lost. Within the status delay
    // the last GO's listing goes at once, as for a stop during the search.
    if (status_delay_.isActive()) {
      listing_.clear();
      ShowListingText();
    }
    status_delay_.stop();
    news_timer_.stop();
    return;
  }
  emit SearchStopped();
  // Within the status delay the listing box still shows the last GO's listing.
  if (status_delay_.isActive()) listing_.clear();
  if (!news.lines.empty()) {
    listing_.append(listing_.isEmpty() ? QString() : QStringLiteral("\n"));
    listing_.append(QString::fromStdString(news.lines).chopped(1));
  }
  const int64_t listed = std::max(listed_so_far_, news.listed);
  StopSearch();
  ShowListingText();
  const QString listed_words = ListedWords(listed);
  // The 10 x 10 form's GO lists nothing before it ends.
  if (!news.streams) {
    emit StatusChanged(tr("Stopped."));
    return;
  }
  emit StatusChanged(news.at_least.empty()
                         ? tr("Stopped: %1.").arg(listed_words)
                         : tr("Stopped: %1, at least %2 in all.")
                               .arg(listed_words, QString::fromStdString(news.at_least)));
}

void TForm1::ShowListingText() {
  // Memo1 is filled only while it shows: a long listing of a large grid takes it seconds.
  if (ListsInMemo())
    FillMemo();
  else
    memo_filled_ = false;
  if (view_ != nullptr) view_->SetListing(listing_);
}

void TForm1::CopyListing() {
  QGuiApplication::clipboard()->setText(listing_);
}

void TForm1::closeEvent(QCloseEvent* event) {
  StopSearch();
  QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!DroppedFile(drag->mimeData())) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<QString> file = DroppedFile(drop->mimeData());
      if (!file) break;
      drop->acceptProposedAction();
      OpenFile(*file);
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DroppedFile(event->mimeData());
  if (!file) return;
  event->acceptProposedAction();
  OpenFile(*file);
}

void TForm1::ShowListing(uint64_t go, const QString& listing) {
  if (go != go_) return;  // a later GO, or closing the window, has replaced this one
  go_thread_.Join();
  status_delay_.stop();
  news_timer_.stop();
  ui->Memo1->setPlaceholderText(QString());
  if (view_ != nullptr) view_->SetPlaceholder(QString());
  listing_ = listing;
  ShowListingText();
  SetBusy(false);
  emit StatusChanged(QString());
  emit ListingShown();
}

void TForm1::FillMemo() {
  ui->Memo1->setPlainText(listing_);
  FitWideLines();
  memo_filled_ = true;
}

// The lines after the solutions (how many were left out, the total) and messages can be wider
// than the listing box; each such line is drawn smaller until it fits, down to the form's own
// font size, and keeps its text.
void TForm1::FitWideLines() {
  QPlainTextEdit& memo = *ui->Memo1;
  QTextDocument& document = *memo.document();
  const std::u16string_view text(reinterpret_cast<const char16_t*>(listing_.utf16()),
                                 static_cast<std::size_t>(listing_.size()));
  const std::vector<std::size_t> starts = LineStarts(text);
  const TListingShape shape = ShapeOfListing(text, starts);
  const int64_t first_other = shape.solutions * (shape.grid_height + 1);
  // The width the lines show in beside a vertical scroll bar, less the document's margins.
  const int visible = memo.width() - 2 * memo.frameWidth() -
                      memo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &memo) -
                      2 * static_cast<int>(document.documentMargin()) - 1;
  const QFont font = memo.font();
  const QFontMetrics metrics(font);
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  for (QTextBlock block = document.findBlockByNumber(static_cast<int>(first_other));
       block.isValid(); block = block.next()) {
    const int wide = metrics.horizontalAdvance(block.text());
    if (wide <= visible) continue;
    const int pixels = std::max(kFormFontPixels, font.pixelSize() * visible / wide);
    QTextCharFormat smaller;
    smaller.setFont(WithPixelSize(font, pixels), QTextCharFormat::FontPropertiesSpecifiedOnly);
    QTextCursor line(block);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.mergeCharFormat(smaller);
  }
  document.setUndoRedoEnabled(undo);
}

void TForm1::ShowSearching() {
  ui->Memo1->clear();
  ui->Memo1->setPlaceholderText(kSearchingStatus);
  memo_filled_ = true;
  listing_.clear();
  if (view_ != nullptr) {
    view_->SetListing(listing_);
    view_->SetPlaceholder(kSearchingStatus);
  }
  news_timer_.start();
  ShowNews();
}

void TForm1::ShowNews() {
  const TSearchNews news = go_thread_.News();
  if (!news.lines.empty()) AddLines(QString::fromStdString(news.lines).chopped(1));
  listed_so_far_ = news.listed;
  const QString elapsed = tr("%1 s").arg(search_clock_.elapsed() / 1000);
  QString status;
  if (news.listed == 0) {
    status = tr("Searching… (%1)").arg(elapsed);
  } else {
    const QString listed = ListedWords(news.listed);
    status = news.at_least.empty()
                 ? tr("Searching… %1 (%2)").arg(listed, elapsed)
                 : tr("%1; counting: at least %2 solutions so far (%3; Esc stops the count)")
                       .arg(listed, QString::fromStdString(news.at_least), elapsed);
  }
  emit StatusChanged(status);
}

void TForm1::AddLines(const QString& lines) {
  const bool first = listing_.isEmpty();
  if (!first) listing_.append('\n');
  listing_.append(lines);
  if (first) {
    ui->Memo1->setPlaceholderText(QString());
    if (view_ != nullptr) view_->SetPlaceholder(QString());
  }
  if (ListsInMemo() && memo_filled_) {
    QTextCursor end(ui->Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(first ? lines : QStringLiteral("\n") + lines);
  } else {
    memo_filled_ = false;
  }
  if (view_ != nullptr) view_->SetListing(listing_, true);
}

void TForm1::StopSearch() {
  ++go_;  // drops a listing already handed over but not yet shown
  if (go_thread_.Stop()) emit SearchStopped();
  status_delay_.stop();
  news_timer_.stop();
  ui->Memo1->setPlaceholderText(QString());
  if (view_ != nullptr) view_->SetPlaceholder(QString());
  SetBusy(false);
}

void TForm1::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  // The busy cursor (an arrow with a clock) says the window works and still takes clicks.
  if (busy)
    QApplication::setOverrideCursor(Qt::BusyCursor);
  else
    QApplication::restoreOverrideCursor();
  emit BusyChanged(busy);
}
