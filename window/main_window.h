// The program's window: the form (TForm1) in a scrolled area, with what a desktop program adds
// around it: File > Open (Ctrl+O), the puzzle's size, how solutions show, Stop (Esc), Copy
// listing, Puzzle > Check (Ctrl+K) and a status bar that tells how a long search goes. A puzzle
// file dropped on the window opens too.
#pragma once

#include <optional>

#include <QMainWindow>
#include <QString>

#include "solver/values/puzzle.h"

class QAction;
class QScrollArea;
class QSpinBox;
class TCheckWindow;
class TForm1;

class TMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainWindow(QWidget* parent = nullptr);
  ~TMainWindow() override;

  TForm1& Form() const { return *form_; }
  TCheckWindow& CheckWindow();  // made when first asked for

 public slots:
  /// Opens the puzzle file at path in the form (see TForm1::OpenFile).
  bool OpenFile(const QString& path);

  /// Shows the dialog that picks a puzzle file, in the folder of the last one opened.
  void ShowOpenDialog();

  /// Checks the puzzle in the boxes in the check window, as nonolist-cli --check reports it;
  /// the cells that differ between solutions are marked on the listing's pictures.
  void CheckPuzzle();

  /// Suggests fixes for the design that is the first solution of the boxes' clues, as
  /// nonolist-cli --suggest does, in the check window.
  void SuggestFix();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenusAndTools();
  // The check window, shown, and the boxes' puzzle for it; nothing when a clue is refused, whose
  // message the check window then shows.
  std::optional<TPuzzle> ShownForChecking();
  void ResizeForm();   // to the size boxes' numbers, brought within 1 to kLargestSide
  void FitToScreen();  // as large as the form, within the screen; it scrolls beyond

  TForm1* form_;
  QScrollArea* scroller_;
  QSpinBox* columns_ = nullptr;
  QSpinBox* rows_ = nullptr;
  QAction* stop_ = nullptr;
  TCheckWindow* check_window_ = nullptr;
  TPuzzle checked_;  // the clues the check window checks
};
