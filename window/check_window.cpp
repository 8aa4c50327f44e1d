/*
 * Runs a puzzle check or a search for fixes through thread_ and shows its report while it grows.
 * Check and Suggest reset the window in Begin and start the thread; a timer then calls ShowNews,
 * which polls the thread and redraws the report when the part number has changed. A run ends when
 * the news is whole or when Leave drops it, and either way the timer stops before CheckEnded goes
 * out. Stop merely asks for the end, so polling goes on after it.
 */
#include "window/check_window.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// How often the window looks at what the check has found.
constexpr int kNewsIntervalMs = 100;

// Room for the report of a 25 x 25 puzzle (its longest line, the legend of the ? picture), in
// characters.
constexpr int kReportColumns = 72;
constexpr int kReportLines = 40;

}  // namespace

TCheckWindow::TCheckWindow(QWidget* parent)
    : QDialog(parent),
      report_(new QPlainTextEdit),
      status_(new QLabel),
      stop_(new QPushButton(tr("&Stop"))) {
  setObjectName(QStringLiteral("CheckWindow"));
  setWindowTitle(tr("Check"));
  setModal(false);
  report_->setObjectName(QStringLiteral("Report"));
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Grids line up only in a font whose characters are all as wide.
  report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics metrics(report_->font());
  // The report may shrink to 40 / 2 = 20 lines, while the window opens 40 lines high.
  report_->setMinimumSize(metrics.averageCharWidth() * kReportColumns,
                          metrics.lineSpacing() * kReportLines / 2);
  resize(metrics.averageCharWidth() * kReportColumns + 40, metrics.lineSpacing() * kReportLines);
  status_->setObjectName(QStringLiteral("CheckStatus"));
  stop_->setObjectName(QStringLiteral("StopCheck"));
  stop_->setEnabled(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->addButton(stop_, QDialogButtonBox::ActionRole);
  // Close rejects the dialog, which hides it, and hideEvent then leaves the check.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(stop_, &QPushButton::clicked, this, &TCheckWindow::Stop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(report_);
  layout->addWidget(status_);
  layout->addWidget(buttons);
  news_timer_.setInterval(kNewsIntervalMs);
  connect(&news_timer_, &QTimer::timeout, this, &TCheckWindow::ShowNews);
}

void TCheckWindow::Check(TPuzzle puzzle, std::optional<std::vector<bool>> goal) {
  setWindowTitle(tr("Check"));
  Begin(tr("Checking…"));
  thread_.Start(std::move(puzzle), std::move(goal));
}

void TCheckWindow::Suggest(TPuzzle puzzle, std::optional<std::vector<bool>> goal) {
  setWindowTitle(tr("Suggest a fix"));
  Begin(tr("Looking for fixes (at most 10 s)…"));
  thread_.StartSuggest(std::move(puzzle), std::move(goal));
}

void TCheckWindow::Begin(const QString& status) {
  report_->clear();
  // ShowNews draws a part only when its number differs from this one, so news still at part 0
  // leaves the report empty.
  part_ = 0;
  checking_ = true;
  stopping_ = false;
  stop_->setEnabled(true);
  clock_.start();
  status_->setText(status);
  news_timer_.start();
}

void TCheckWindow::ShowMessage(const QString& message) {
  // Leave may write the report and the status itself, so it has to run before the message replaces
  // them.
  Leave();
  report_->setPlainText(message);
  status_->setText(QString());
}

QString TCheckWindow::Report() const {
  return report_->toPlainText();
}

QString TCheckWindow::Status() const {
  return status_->text();
}

void TCheckWindow::Stop() {
  if (!checking_ || stopping_) return;
  // The check ends soon, its report with the part it was in: the news keeps coming till then.
  thread_.Stop();
  // Keeps ShowNews from writing the running seconds over the status set here, and makes the final
  // one read "Stopped."
  stopping_ = true;
  stop_->setEnabled(false);
  status_->setText(tr("Stopping…"));
}

void TCheckWindow::Leave() {
  if (!checking_) return;
  ShowNews();              // the parts found until now
  if (!checking_) return;  // it had just ended
  thread_.Leave();
  news_timer_.stop();
  checking_ = false;
  stop_->setEnabled(false);
  status_->setText(tr("Stopped: the report ends where the check was."));
  emit CheckEnded();
}

void TCheckWindow::hideEvent(QHideEvent* event) {
  Leave();
  QDialog::hideEvent(event);
}

void TCheckWindow::ShowNews() {
  const TCheckNews news = thread_.News();
  if (news.part != part_) {
    part_ = news.part;
    report_->setPlainText(QString::fromStdString(news.report));
    if (!news.cells.empty()) {
      std::vector<bool> differing;
      differing.reserve(news.cells.size());
      for (const TCellSet cell : news.cells) differing.push_back(cell == kUnknown);
      emit CellsFound(differing);
    }
  }
  // Tested apart from the part number, so an end that brings no new part is still noticed.
  if (news.whole) {
    news_timer_.stop();
    checking_ = false;
    stop_->setEnabled(false);
    status_->setText(
        stopping_
            ? tr("Stopped.")
            : tr("Done in %1 s.").arg(static_cast<double>(clock_.elapsed()) / 1000, 0, 'f', 1));
    emit CheckEnded();
    return;
  }
  // Whole seconds, by integer division: 3999 ms shows as 3.
  if (!stopping_) status_->setText(tr("Working… (%1 s)").arg(clock_.elapsed() / 1000));
}
