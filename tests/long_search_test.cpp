// Searches that take long: the window lists the first solutions as they are found and says
// what it has so far, Stop keeps what was listed, and closing the window does not wait.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>

#include "window/listing_view.h"
#include "window_support.h"

namespace {

// A checkerboard of side x side (side odd): lines of alternating runs of one, decided by line
// logic alone.
QByteArray Checkerboard(int side) {
  QByteArrayList longer(side / 2 + 1, "1");
  QByteArrayList shorter(side / 2, "1");
  QByteArray text =
      "width " + QByteArray::number(side) + "\nheight " + QByteArray::number(side) + "\nrows\n";
  for (int line = 0; line < side; ++line) text += (line % 2 ? shorter : longer).join(',') + '\n';
  text += "columns\n";
  for (int line = 0; line < side; ++line) text += (line % 2 ? shorter : longer).join(',') + '\n';
  return text;
}

}  // namespace

class TLongSearchTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TMainWindow> window_;
  QTemporaryDir folder_;

  TForm1& Form() const { return window_->Form(); }
  QString Status() const { return window_->statusBar()->currentMessage(); }
  QAction& Action(const char* name) const { return ActionOf(*window_, name); }

 private slots:
  void init() {
    window_ = std::make_unique<TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // Every clue "1" at 30 x 30 has 30! solutions: the first are found at once, the count takes
  // far longer (minutes). Solution 1 shows while the search still runs, the status says how far it
  // is, and Stop keeps the listing, without a total, and says that it stopped.
  void listsAtOnceAndStopKeepsTheListing_data() {
    QTest::addColumn<QString>("show");
    QTest::newRow("text") << "ShowText";
    QTest::newRow("pictures") << "ShowPictures";
  }

  void listsAtOnceAndStopKeepsTheListing() {
    QFETCH(QString, show);
    Action(show.toLatin1().constData()).trigger();
    QVERIFY(window_->OpenFile(Written(folder_, "ones.non", EveryClue(30, 30, "1"))));
    QTRY_VERIFY_WITH_TIMEOUT(Form().ListingText().startsWith(QStringLiteral("找到方案1\n")), 20000);
    QVERIFY(!Idle());
    auto* view = Form().findChild<TListingView*>();
    QVERIFY(view != nullptr);
    QVERIFY(view->Listing().startsWith(QStringLiteral("找到方案1\n")));
    QTRY_VERIFY(Status().contains(QStringLiteral("listed")));
    QVERIFY(window_->findChild<QProgressBar*>(QStringLiteral("Working"))->isVisible());

    // The count past the listing tells how far it is.
    QTRY_VERIFY_WITH_TIMEOUT(Status().contains(QStringLiteral("counting: at least")), 20000);
    if (show == "ShowPictures") {
      QDir().mkpath(QStringLiteral("screenshots"));  // in the working folder, build/tests/
      QVERIFY(window_->grab().save(QStringLiteral("screenshots/ones30-counting-window.png")));
    }
    Action("Stop").trigger();
    QVERIFY(Idle());
    const QString listing = Form().ListingText();
    QVERIFY(listing.startsWith(QStringLiteral("找到方案1\n")));
    QVERIFY(!listing.contains(QStringLiteral("注意")));
    QCOMPARE(view->Listing(), listing);
    QVERIFY2(Status().startsWith(QStringLiteral("Stopped: ")), qPrintable(Status()));
    QVERIFY(Status().contains(QStringLiteral("solutions listed, at least ")));
    QVERIFY(!window_->findChild<QProgressBar*>(QStringLiteral("Working"))->isVisible());
    QTest::qWait(300);  // nothing comes after the stop
    QCOMPARE(Form().ListingText(), listing);
  }

  // A search stopped within its first moments, before anything was listed, leaves an empty
  // listing, not the one of the puzzle before.
  void earlyStopLeavesNoOldListing() {
    QVERIFY(window_->OpenFile(Source(QStringLiteral("tests/data/heart25.non"))));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QVERIFY(!Form().ListingText().isEmpty());
    QVERIFY(window_->OpenFile(Written(folder_, "board.non", Checkerboard(25 * 4 + 1))));
    Action("Stop").trigger();
    QCOMPARE(Form().ListingText(), QString());
  }

  // A Stop that comes after the search has finished, its listing handed over but not yet shown
  // (the window had no time to take it), loses nothing: the whole listing shows, with its
  // total, as if Stop had not been pressed.
  void stopAfterTheEndKeepsTheWholeListing_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("go");  // GO on the 10 x 10 boxes, else the file's own search
    QTest::newRow("file, 25 x 25, 4 solutions")
        << Source(QStringLiteral("tests/data/heart25.non")) << false;
    QTest::newRow("GO, 10 x 10") << Source(QStringLiteral("examples/worked.txt")) << true;
  }

  void stopAfterTheEndKeepsTheWholeListing() {
    QFETCH(QString, path);
    QFETCH(bool, go);
    QVERIFY(window_->OpenFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QSignalSpy stopped(&Form(), &TForm1::SearchStopped);
    if (go)
      Form().Button1Click();
    else
      QVERIFY(window_->OpenFile(path));
    // No events meanwhile: the search ends, and its listing waits to be shown.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    QVERIFY(!Idle());
    Action("Stop").trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QTest::qWait(50);
    QCOMPARE(Form().ListingText(), CliListing(path));
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(Status(), QString());
  }

  // Closing the window while a search runs closes it at once: the search is asked to stop and
  // is not waited for (a search slow to see its stop, as line solving a 999 x 999 grid once
  // was, kept the window for seconds). Nothing of the search comes after.
  void closesAtOnce() {
    QSignalSpy shown(&Form(), &TForm1::ListingShown);
    QVERIFY(window_->OpenFile(Written(folder_, "ones.non", EveryClue(30, 30, "1"))));
    QTRY_VERIFY_WITH_TIMEOUT(!Form().ListingText().isEmpty(), 20000);
    QVERIFY(!Idle());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(window_->close());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QVERIFY(Idle());
    QTest::qWait(100);
    QCOMPARE(shown.count(), 0);
  }
};

QTEST_MAIN(TLongSearchTest)
#include "long_search_test.moc"
