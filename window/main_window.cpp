#include "window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "go_command/size_message.h"
#include "solver/values/puzzle.h"
#include "window/check_window.h"
#include "window/dropped_file.h"
#include "window/main_form.h"

namespace {

// Where the window opens, as the form alone opened there.
constexpr int kWindowLeft = 173;
constexpr int kWindowTop = 60;

// The folder of the last puzzle opened, kept between runs.
const QString kOpenFolderKey = QStringLiteral("OpenFolder");

const QString kTitle = QStringLiteral("Form1");

// The formats the command line reads, by their usual names; any other file may be tried too.
const QString kPuzzleFilter =
    QStringLiteral("Nonogram puzzles (*.non *.nin *.xml *.txt *.pbm);;All files (*)");

// The scrolled area asks for room for the whole form.
class TFormScroller final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget() == nullptr ? QScrollArea::sizeHint() : widget()->size() + QSize(frame, frame);
  }
};

}  // namespace

TMainWindow::TMainWindow(QWidget* parent)
    : QMainWindow(parent), form_(new TForm1), scroller_(new TFormScroller) {
  setWindowTitle(kTitle);
  setWindowIcon(form_->windowIcon());
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidget(form_);
  setCentralWidget(scroller_);
  setAcceptDrops(true);
  BuildMenusAndTools();
  connect(form_, &TForm1::PuzzleSizeChanged, this, [this](int columns, int rows) {
    const QSignalBlocker columns_quiet(columns_);
    const QSignalBlocker rows_quiet(rows_);
    columns_->setValue(columns);
    rows_->setValue(rows);
    FitToScreen();
  });
  connect(form_, &TForm1::LaidOut, this, &TMainWindow::FitToScreen);
  connect(form_, &TForm1::FileOpened, this, [this](const QString& path) {
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" – ") + kTitle);
  });
  connect(form_, &TForm1::BusyChanged, stop_, &QAction::setEnabled);
  // A long search shows that it works: what it has found so far, and a moving bar. The status
  // bar is made here, before the window takes its size: made at the first message, it would
  // take its height from the form's room, and the form would scroll. The bar is no taller than
  // a message, so that showing it moves nothing.
  auto* working = new QProgressBar;
  working->setObjectName(QStringLiteral("Working"));
  working->setRange(0, 0);
  working->setMaximumWidth(working->fontMetrics().averageCharWidth() * 12);
  working->setMaximumHeight(working->fontMetrics().height());
  working->setTextVisible(false);
  working->hide();
  statusBar()->addPermanentWidget(working);
  connect(form_, &TForm1::StatusChanged, this, [this, working](const QString& status) {
    working->setVisible(!status.isEmpty() && stop_->isEnabled());
    if (status.isEmpty())
      statusBar()->clearMessage();
    else
      statusBar()->showMessage(status);
  });
  connect(form_, &TForm1::BusyChanged, working, [working](bool busy) {
    if (!busy) working->hide();
  });
  move(kWindowLeft, kWindowTop);
  FitToScreen();
  form_->findChild<QWidget*>(QStringLiteral("Edit1"))->setFocus();
}

TMainWindow::~TMainWindow() {
  form_->disconnect(this);
}

void TMainWindow::BuildMenusAndTools() {
  auto* open = new QAction(QIcon::fromTheme(QStringLiteral("document-open")), tr("&Open…"), this);
  open->setObjectName(QStringLiteral("Open"));
  open->setShortcut(QKeySequence::Open);
  open->setToolTip(tr("Open a puzzle file (.non, .nin, XML, a picture, clue lines)"));
  connect(open, &QAction::triggered, this, &TMainWindow::ShowOpenDialog);

  auto* quit = new QAction(tr("&Quit"), this);
  quit->setObjectName(QStringLiteral("Quit"));
  quit->setShortcut(QKeySequence::Quit);
  connect(quit, &QAction::triggered, this, &QWidget::close);

  stop_ = new QAction(tr("&Stop"), this);
  stop_->setObjectName(QStringLiteral("Stop"));
  stop_->setShortcut(Qt::Key_Escape);
  stop_->setToolTip(tr("Stop the search (Esc)"));
  stop_->setEnabled(false);
  connect(stop_, &QAction::triggered, form_, &TForm1::Stop);

  auto* copy = new QAction(tr("&Copy listing"), this);
  copy->setObjectName(QStringLiteral("CopyListing"));
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  copy->setToolTip(tr("Copy the whole listing (Ctrl+Shift+C)"));
  connect(copy, &QAction::triggered, form_, &TForm1::CopyListing);

  auto* check = new QAction(tr("C&heck…"), this);
  check->setObjectName(QStringLiteral("Check"));
  check->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  check->setToolTip(
      tr("Check the puzzle as its author would: its verdict, how far line logic "
         "gets, the cells that differ between solutions (Ctrl+K)"));
  connect(check, &QAction::triggered, this, &TMainWindow::CheckPuzzle);

  auto* suggest = new QAction(tr("&Suggest a fix…"), this);
  suggest->setObjectName(QStringLiteral("Suggest"));
  suggest->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
  suggest->setToolTip(
      tr("Suggest the fewest cells to change in the design (the first solution) "
         "so that its clues have one solution (Ctrl+Shift+K)"));
  connect(suggest, &QAction::triggered, this, &TMainWindow::SuggestFix);

  auto* shows = new QActionGroup(this);
  const auto show_action = [&](const QString& name, TListingShow show, const QString& id) {
    auto* action = new QAction(name, shows);
    action->setObjectName(id);
    action->setCheckable(true);
    action->setChecked(show == form_->Show());
    connect(action, &QAction::triggered, form_, [this, show] {
      form_->SetShow(show);
      FitToScreen();
    });
    return action;
  };
  QAction* text = show_action(tr("&Text"), TListingShow::kText, QStringLiteral("ShowText"));
  QAction* pictures =
      show_action(tr("&Pictures"), TListingShow::kPictures, QStringLiteral("ShowPictures"));
  QAction* both =
      show_action(tr("Text &and pictures"), TListingShow::kBoth, QStringLiteral("ShowBoth"));

  QMenu* file_menu = menuBar()->addMenu(tr("&File"));
  file_menu->addAction(open);
  file_menu->addSeparator();
  file_menu->addAction(quit);
  QMenu* edit_menu = menuBar()->addMenu(tr("&Edit"));
  edit_menu->addAction(copy);
  edit_menu->addAction(stop_);
  QMenu* view_menu = menuBar()->addMenu(tr("&Show"));
  view_menu->addActions({text, pictures, both});
  QMenu* puzzle_menu = menuBar()->addMenu(tr("&Puzzle"));
  puzzle_menu->addAction(check);
  puzzle_menu->addAction(suggest);

  columns_ = new QSpinBox;
  rows_ = new QSpinBox;
  for (QSpinBox* side : {columns_, rows_}) {
    // A side outside 1 to kLargestSide is taken, then brought within and told of (ResizeForm),
    // rather than lost a digit at a time as the box's own range would.
    side->setRange(0, kLargestSide * 10 + 9);
    side->setValue(10);
    // The form is rebuilt once the number is typed (Return, or leaving the box), not at each
    // digit.
    side->setKeyboardTracking(false);
  }
  columns_->setObjectName(QStringLiteral("Columns"));
  columns_->setToolTip(tr("Columns"));
  columns_->setAccessibleName(tr("columns"));
  rows_->setObjectName(QStringLiteral("Rows"));
  rows_->setToolTip(tr("Rows"));
  rows_->setAccessibleName(tr("rows"));
  connect(columns_, &QSpinBox::valueChanged, this, &TMainWindow::ResizeForm);
  connect(rows_, &QSpinBox::valueChanged, this, &TMainWindow::ResizeForm);

  QToolBar* tools = addToolBar(tr("Puzzle"));
  tools->setObjectName(QStringLiteral("Tools"));
  tools->setMovable(false);
  tools->addAction(open);
  tools->addSeparator();
  auto* size_label = new QLabel(tr("Size "));
  size_label->setBuddy(columns_);
  tools->addWidget(size_label);
  tools->addWidget(columns_);
  tools->addWidget(new QLabel(QStringLiteral(" × ")));
  tools->addWidget(rows_);
  tools->addSeparator();
  tools->addWidget(new QLabel(tr("Show ")));
  tools->addActions({text, pictures, both});
  tools->addSeparator();
  tools->addAction(stop_);
  tools->addAction(copy);
  tools->addSeparator();
  tools->addAction(check);
}

TCheckWindow& TMainWindow::CheckWindow() {
  if (check_window_ == nullptr) {
    check_window_ = new TCheckWindow(this);
    // The marks go on the listing only while the boxes hold the clues that were checked.
    connect(check_window_, &TCheckWindow::CellsFound, this,
            [this](const std::vector<bool>& differing) {
              const auto puzzle = form_->BoxesPuzzle();
              const auto* now = std::get_if<TPuzzle>(&puzzle);
              if (now != nullptr && *now == checked_) form_->MarkCells(differing);
            });
  }
  return *check_window_;
}

std::optional<TPuzzle> TMainWindow::ShownForChecking() {
  TCheckWindow& checking = CheckWindow();
  checking.show();
  checking.raise();
  auto puzzle = form_->BoxesPuzzle();
  if (const auto* message = std::get_if<std::string>(&puzzle)) {
    checking.ShowMessage(QString::fromStdString(*message));
    return std::nullopt;
  }
  return std::get<TPuzzle>(std::move(puzzle));
}

void TMainWindow::CheckPuzzle() {
  std::optional<TPuzzle> puzzle = ShownForChecking();
  if (!puzzle) return;
  checked_ = *puzzle;
  CheckWindow().Check(std::move(*puzzle), form_->BoxesGoal());
}

void TMainWindow::SuggestFix() {
  std::optional<TPuzzle> puzzle = ShownForChecking();
  if (!puzzle) return;
  checked_ = TPuzzle();  // no cells to mark
  CheckWindow().Suggest(std::move(*puzzle), form_->BoxesGoal());
}

void TMainWindow::ResizeForm() {
  const int columns = std::clamp(columns_->value(), 1, kLargestSide);
  const int rows = std::clamp(rows_->value(), 1, kLargestSide);
  const std::optional<TMessage> brought = SizeBroughtWithin(columns_->value(), rows_->value());
  {
    const QSignalBlocker columns_quiet(columns_);
    const QSignalBlocker rows_quiet(rows_);
    columns_->setValue(columns);
    rows_->setValue(rows);
  }
  form_->SetPuzzleSize(columns, rows);
  if (brought) statusBar()->showMessage(QString::fromStdString(brought->In(LocaleLanguage())));
}

bool TMainWindow::OpenFile(const QString& path) {
  statusBar()->clearMessage();
  return form_->OpenFile(path);
}

void TMainWindow::ShowOpenDialog() {
  QSettings settings;
  const QString folder = settings.value(kOpenFolderKey, QDir::homePath()).toString();
  auto* dialog = new QFileDialog(this, tr("Open a puzzle"), folder, kPuzzleFilter);
  dialog->setObjectName(QStringLiteral("OpenDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    QSettings().setValue(kOpenFolderKey, QFileInfo(path).absolutePath());
    OpenFile(path);
  });
  dialog->open();
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DroppedFile(event->mimeData());
  if (!file) return;
  event->acceptProposedAction();
  OpenFile(*file);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  form_->close();  // stops the search before the window goes
  QMainWindow::closeEvent(event);
}

void TMainWindow::FitToScreen() {
  // The form's new size reaches the window's layout only once its cached hints are dropped.
  scroller_->updateGeometry();
  layout()->invalidate();
  QSize wanted = sizeHint();
  const QScreen* shown_on = screen();
  if (shown_on == nullptr) {
    resize(wanted);
    return;
  }
  // The window's frame (title bar, borders) comes on top of its size.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  const QSize room = shown_on->availableGeometry().size() - frame;
  // A scroll bar for one side takes room from the other.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
  if (wanted.height() > room.height()) wanted.rwidth() += bar;
  if (wanted.width() > room.width()) wanted.rheight() += bar;
  resize(wanted.boundedTo(room));
  // Where it opened, unless it would run past the screen's right or bottom edge.
  const QRect area = shown_on->availableGeometry();
  const QSize outer = size() + frame;
  const auto within = [](int at, int first, int last) {
    return std::max(first, std::min(at, last));
  };
  move(within(x(), area.left(), area.right() + 1 - outer.width()),
       within(y(), area.top(), area.bottom() + 1 - outer.height()));
}
