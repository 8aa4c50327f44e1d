// The author's check of the puzzle in the boxes, in a window beside the form: the report that
// nonolist-cli --check gives, shown part by part as the check finds it (the verdict first, the
// count last), with the cells that differ between solutions told on to the pictures; or the
// fixes nonolist-cli --suggest suggests for the design.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "go_command/check_thread.h"
#include "solver/values/puzzle.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TCheckWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TCheckWindow(QWidget* parent = nullptr);

  /// Stops a check still running and checks the puzzle, beside the goal of its file (row by
  /// row, true for a run) when given. Expects IsSolvable(puzzle).
  void Check(TPuzzle puzzle, std::optional<std::vector<bool>> goal = std::nullopt);

  /// Stops a check still running and suggests fixes for the design that is the goal, or without
  /// one the puzzle's first solution, as nonolist-cli --suggest does, within its budget.
  /// Expects IsSolvable(puzzle).
  void Suggest(TPuzzle puzzle, std::optional<std::vector<bool>> goal = std::nullopt);

  /// Shows why there is nothing to check (a refused clue) in place of a report.
  void ShowMessage(const QString& message);

  QString Report() const;  // as far as it is known, lines joined by '\n'
  QString Status() const;  // checking (and for how long), done or stopped
  bool Checking() const { return checking_; }

 public slots:
  /// Stops the running check: it ends soon after, its report with the part it was in, as
  /// nonolist-cli's after Ctrl-C.
  void Stop();

 signals:
  /// The cells (row by row) that differ between the checked puzzle's solutions are known.
  void CellsFound(const std::vector<bool>& differing);
  void CheckEnded();  // the report is whole, or the check was stopped

 protected:
  void hideEvent(QHideEvent* event) override;  // closing the window leaves the check

 private:
  void ShowNews();
  void Begin(const QString& status);  // a new report
  void Leave();  // stops the check and shows no more of it: the report keeps what it has

  TCheckThread thread_;
  QTimer news_timer_;
  QElapsedTimer clock_;
  QPlainTextEdit* report_;
  QLabel* status_;
  QPushButton* stop_;
  uint64_t part_ = 0;  // the last part shown
  bool checking_ = false;
  bool stopping_ = false;  // Stop was asked for, and the check is ending
};
