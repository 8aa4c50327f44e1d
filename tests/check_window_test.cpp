// Puzzle > Check (Ctrl+K): the report nonolist-cli --check gives for the puzzle in the boxes,
// shown as the check finds it, and the cells that differ between solutions marked on the
// listing's pictures.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "window/check_window.h"
#include "window/listing_view.h"
#include "window_support.h"

namespace {

const QString kHeart = QStringLiteral("tests/data/heart25.non");  // 25 x 25, 4 solutions

// nonolist-cli's report for a file, as the report box holds it.
QString CliCheck(const QString& path) {
  QString out = RunCli({QStringLiteral("--check"), path}).out;
  if (out.endsWith('\n')) out.chop(1);
  return out;
}

}  // namespace

class TCheckWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TMainWindow> window_;
  QTemporaryDir folder_;

  TForm1& Form() const { return window_->Form(); }
  TCheckWindow& Checking() const { return window_->CheckWindow(); }
  QAction& Action(const char* name) const { return ActionOf(*window_, name); }
  void Open(const QString& path) {
    QVERIFY(window_->OpenFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
  }

 private slots:
  void init() {
    window_ = std::make_unique<TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // The whole report is nonolist-cli's, word for word, whatever the verdict.
  void reportIsTheCommandLines_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("unique, line logic") << Source(QStringLiteral("examples/worked.txt"));
    QTest::newRow("four solutions") << Source(kHeart);
    QTest::newRow("no solution") << Written(
        folder_, "none.non",
        "width 7\nheight 12\nrows\n7\n\n\n\n\n\n\n\n\n\n\n\ncolumns\n\n\n\n\n\n\n\n");
    QTest::newRow("one cell") << Written(folder_, "one.non",
                                         "rows 1\ncolumns 1\nrows\n1\ncolumns\n1\n");
    // While the boxes hold the file's clues, its goal line is the command line's too: the
    // "goal:" line, and with several solutions the goal beside one that differs.
    QTest::newRow("goal, unique") << Source(QStringLiteral("examples/worked.non"));
    QTest::newRow("goal, two solutions") << Written(
        folder_, "goal2.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"1001\"\n");
    QTest::newRow("goal, not a solution") << Written(
        folder_, "goal_off.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"1100\"\n");
  }

  void reportIsTheCommandLines() {
    QFETCH(QString, path);
    Open(path);
    Action("Check").trigger();
    QVERIFY(Checking().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!Checking().Checking(), kSearchEndsWithin);
    QCOMPARE(Checking().Report(), CliCheck(path));
    QVERIFY(Checking().Status().startsWith(QStringLiteral("Done in ")));
  }

  // Puzzle > Suggest a fix (Ctrl+Shift+K): nonolist-cli --suggest's report, word for word, for
  // the design that is the file's goal or, without one, the clues' first solution.
  void suggestIsTheCommandLines_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("two solutions, 2 x 2")
        << Written(folder_, "loose.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n");
    QTest::newRow("four solutions, 25 x 25") << Source(kHeart);
    QTest::newRow("unique") << Source(QStringLiteral("examples/worked.txt"));
    // With the file's goal line, the design is the goal.
    QTest::newRow("goal, not a solution") << Written(
        folder_, "goal_off.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"1100\"\n");
    QTest::newRow("goal, unique") << Source(QStringLiteral("examples/worked.non"));
  }

  void suggestIsTheCommandLines() {
    QFETCH(QString, path);
    Open(path);
    QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Checking().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!Checking().Checking(), kSearchEndsWithin);
    QString cli = RunCli({QStringLiteral("--suggest"), path}).out;
    if (cli.endsWith('\n')) cli.chop(1);
    QCOMPARE(Checking().Report(), cli);
  }

  // Once a box is edited the file's goal no longer applies, even when the clues stay the
  // same: the report is the one of the clues alone (worked.txt holds worked.non's clues).
  void anEditedBoxLeavesTheGoal() {
    Open(Source(QStringLiteral("examples/worked.non")));
    QCOMPARE_NE(CliCheck(Source(QStringLiteral("examples/worked.non"))),
                CliCheck(Source(QStringLiteral("examples/worked.txt"))));
    Form().findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1 2 1"));
    Action("Check").trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!Checking().Checking(), kSearchEndsWithin);
    QCOMPARE(Checking().Report(), CliCheck(Source(QStringLiteral("examples/worked.txt"))));
  }

  // Ctrl+K checks what the boxes hold now, typed or not yet listed: a refused clue gets the
  // message GO gives.
  void checksTheBoxesAsTheyAre() {
    Open(Source(QStringLiteral("examples/worked.non")));
    Form().findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("11"));
    QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(Checking().isVisible() && !Checking().Checking(), kSearchEndsWithin);
    const QString refusal = Checking().Report();
    QVERIFY(!refusal.isEmpty());
    Form().Button1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QCOMPARE(refusal, Form().ListingText());  // the message GO gives
  }

  // The cells that differ between the heart's solutions (the report's ?) are marked on each of
  // its pictures; a new listing drops the marks.
  void cellsThatDifferAreMarkedOnThePictures() {
    Action("ShowPictures").trigger();
    Open(Source(kHeart));
    Action("Check").trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!Checking().Checking(), kSearchEndsWithin);
    const QStringList report = Checking().Report().split('\n');
    // The picture under its legend and its ruler of column numbers; each row after its number.
    const int picture =
        static_cast<int>(report.indexOf(QRegularExpression("^# a run in every.*"))) + 2;
    auto* view = Form().findChild<TListingView*>();
    QVERIFY(view != nullptr);
    QCOMPARE(view->Marks().size(), std::size_t{625});
    const int cell = view->Layout().Cell();
    const QImage shown = view->viewport()->grab().toImage();
    const int top = view->PictureTop() - view->verticalScrollBar()->value();
    int marked = 0;
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 25; ++c) {
        const QString row = report[picture + r];
        const bool differs = row[row.size() - 25 + c] == QChar('?');
        QCOMPARE(view->Marks()[static_cast<std::size_t>(r * 25 + c)], differs);
        const QPoint centre(view->PictureLeft() + c * cell + cell / 2, top + r * cell + cell / 2);
        const QColor colour = shown.pixelColor(centre);
        const bool black_or_white = colour == Qt::black || colour == Qt::white;
        QVERIFY2(black_or_white != differs,
                 qPrintable(QStringLiteral("row %1, column %2").arg(r + 1).arg(c + 1)));
        marked += differs;
      }
    }
    QCOMPARE(marked, 8);
    QDir().mkpath(QStringLiteral("screenshots"));  // in the working folder, build/tests/
    QVERIFY(Checking().grab().save(QStringLiteral("screenshots/heart25-check-window.png")));
    QVERIFY(view->grab().save(QStringLiteral("screenshots/heart25-marked-pictures.png")));
    Form().Button1Click();
    QCOMPARE(view->Marks().size(), std::size_t{0});
  }

  // The marks go only on a listing of the clues that were checked: a puzzle opened while the
  // check runs gets none.
  void marksWaitForTheCluesChecked() {
    Action("ShowPictures").trigger();
    Open(Source(kHeart));
    Action("Check").trigger();
    QByteArray ones = "width 25\nheight 25\nrows\n";
    for (int line = 0; line < 50; ++line) ones += line == 25 ? "columns\n1\n" : "1\n";
    QVERIFY(window_->OpenFile(Written(folder_, "ones25.non", ones)));
    QTRY_VERIFY_WITH_TIMEOUT(!Checking().Checking(), kSearchEndsWithin);
    QVERIFY(Checking().Report().contains(QStringLiteral("count: 4 solutions")));
    QCOMPARE(Form().MarkedCells().size(), std::size_t{0});
    Form().Stop();
  }

  // Stop ends a check as Ctrl-C ends nonolist-cli's: the report keeps its parts and ends with
  // the one it was in, with what that found, and "stopped: interrupted". Closing the check
  // window leaves a check at once. Every clue "1" at 30 x 30: the parts before the count come
  // at once, the count takes seconds.
  void stopEndsTheReportAsTheCommandLines() {
    QByteArray ones = "width 30\nheight 30\nrows\n";
    for (int line = 0; line < 60; ++line) ones += line == 30 ? "columns\n1\n" : "1\n";
    QVERIFY(window_->OpenFile(Written(folder_, "ones.non", ones)));
    Form().Stop();
    Action("Check").trigger();
    QTRY_VERIFY_WITH_TIMEOUT(
        Checking().Report().contains(QStringLiteral("two solutions that differ")), 20000);
    QVERIFY(Checking().Checking());
    Checking().findChild<QPushButton*>(QStringLiteral("StopCheck"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!Checking().Checking(), 20000);
    const QStringList report = Checking().Report().split('\n');
    QCOMPARE(report.first(), QStringLiteral("size: 30 x 30"));
    QVERIFY2(report[report.size() - 2].startsWith(QStringLiteral("count: at least ")),
             qPrintable(report[report.size() - 2]));
    QCOMPARE(report.last(), QStringLiteral("stopped: interrupted"));
    QCOMPARE(Checking().Status(), QStringLiteral("Stopped."));
    Action("Check").trigger();
    QVERIFY(Checking().Checking());
    Checking().close();
    QVERIFY(!Checking().Checking());
  }
};

QTEST_MAIN(TCheckWindowTest)
#include "check_window_test.moc"
