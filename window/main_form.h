// The one window's form: the clue boxes, the button "GO" and the listing box Memo1. At 10 x 10,
// as main_form.ui describes it: twenty boxes; other sizes grow or shrink it (SetPuzzleSize).
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "go_command/form_layout.h"
#include "go_command/go_thread.h"
#include "go_command/listing_layout.h"
#include "solver/values/puzzle.h"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLineEdit;
class TListingView;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  int PuzzleWidth() const { return width_; }    // columns: one box each above the listing
  int PuzzleHeight() const { return height_; }  // rows: one box each down the left
  TListingShow Show() const { return show_; }
  QString ListingText() const { return listing_; }  // the whole listing, lines joined by '\n'

  /// The puzzle the boxes give, read as GO reads them, or the message of the first clue they
  /// refuse.
  std::variant<TPuzzle, std::string> BoxesPuzzle() const;

  /// The goal line (row by row, true for a run) of the file opened last, while the boxes hold
  /// exactly the clues it filled them with; nothing once a box is edited, or without a goal.
  std::optional<std::vector<bool>> BoxesGoal() const;

  /// Marks cells (row by row) on each picture of the listing, as TListingView::SetMarks does,
  /// until another listing replaces it.
  void MarkCells(const std::vector<bool>& marked);
  const std::vector<bool>& MarkedCells() const { return marked_; }

  /// Opens the puzzle file at path as nonolist-cli reads it: its clues fill the boxes (the form
  /// takes its size) and its solutions are listed. A file that cannot be read leaves the boxes
  /// as they are and shows nonolist-cli's message in the listing box; returns false then.
  bool OpenFile(const QString& path);

 public slots:
  /// The GO command: stops a search still running, then lists every solution of the boxes'
  /// clues in Memo1, replacing what it held. The search runs off the window's thread.
  void Button1Click();

  /// Gives the form `columns` x `rows` clue boxes (1 to 999 each): row boxes down the left,
  /// column boxes above the listing in diagonal groups of five, numbered rows first. A box that
  /// stays keeps its text; a new one holds "0".
  void SetPuzzleSize(int columns, int rows);

  /// Shows each solution as text, as a picture, or both side by side. Memo1 shows the listing as
  /// text at 10 x 10; a view that draws only what is in sight shows it otherwise.
  void SetShow(TListingShow show);

  /// Stops the running search, if any. The listing box keeps the solutions listed so far (none
  /// for the 10 x 10 form's GO, which lists all at once), and the status says it stopped. A
  /// search that had already finished, its listing not yet shown, shows its whole listing.
  void Stop();

  /// Puts the whole listing on the clipboard.
  void CopyListing();

 signals:
  void ListingShown();          // Memo1 holds the listing of the last GO
  void SearchStopped();         // a new GO, Stop or closing the window cut a running search short
  void BusyChanged(bool busy);  // a search started, or ended
  void PuzzleSizeChanged(int columns, int rows);  // the boxes were rebuilt
  void FileOpened(const QString& path);           // its clues fill the boxes
  // What a search is doing, for a status bar: what it has listed and counted so far while it
  // runs, that it stopped; empty once its listing is shown whole.
  void StatusChanged(const QString& status);
  void LaidOut();  // the components were placed again, and the form may have another size

 protected:
  void closeEvent(QCloseEvent* event) override;  // stops the search before the window goes
  // A file dropped anywhere on the form opens, even on a box or the listing, which would
  // otherwise take its name as text.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Starts the search begin starts on the GO thread, as one GO: stops the one running.
  void StartSearch(const std::function<void(TGoThread::TListingDone)>& begin);
  void ShowMessage(const std::string& message);           // in place of a listing, at once
  void ShowListing(uint64_t go, const QString& listing);  // on the window's thread
  void ShowSearching();                                   // the status while a search runs
  void ShowNews();  // what the running search has listed and counted since the last look
  void AddLines(const QString& lines);  // at the listing's end: lines joined by '\n'
  void ShowListingText();               // listing_ in Memo1 or the view, whichever lists
  void StopSearch();
  void SetBusy(bool busy);
  bool ListsInMemo() const;  // Memo1, rather than the view, shows the listing
  void ShowListingBox();     // Memo1 or the view, whichever lists
  void FillMemo();           // Memo1 shows listing_
  void FitWideLines();
  void PlaceComponents();
  TBoxWidths BoxWidths() const;  // wide enough for the boxes' texts, past 10 x 10
  void FitBoxesToClues();        // places the components again when a box needs more room
  QLineEdit* NewBox();
  std::vector<std::string> BoxTexts() const;

  std::unique_ptr<Ui::TForm1> ui;
  TGoThread go_thread_;
  uint64_t go_ = 0;      // numbers the GOs; a listing handed over by an earlier one is dropped
  bool busy_ = false;    // a search runs, and the busy cursor shows
  QTimer status_delay_;  // shows the status only for a search that is not over at once
  QTimer news_timer_;    // looks at what the running search has found, now and then
  QElapsedTimer search_clock_;
  int64_t listed_so_far_ = 0;  // by the running search, as last told
  int width_ = 10;
  int height_ = 10;
  std::vector<QLineEdit*> boxes_;  // rows, then columns: Edit1, Edit2, ... in creation order
  TBoxWidths laid_out_boxes_;      // as the components were last placed
  TListingShow show_ = TListingShow::kText;
  TListingView* view_ = nullptr;  // lists in Memo1's place; made when first needed
  QString listing_;               // what the listing box shows
  bool memo_filled_ = true;       // Memo1 holds listing_ (it is filled only while it shows)
  std::vector<bool> marked_;      // the cells marked on the listing's pictures
  // The file opened last: its goal, and the boxes' texts it gave, while the goal applies.
  std::optional<std::vector<bool>> opened_goal_;
  std::vector<std::string> opened_texts_;
  int opened_width_ = 0;  // with the number of texts, the size
};
