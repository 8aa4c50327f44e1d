// The listing shown as text, pictures or both; the lines after the solutions fit the listing box;
// Stop (Esc) and Copy listing. Screenshots go to screenshots/ in the working folder.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "window/listing_view.h"
#include "window_support.h"

namespace {

// Twenty boxes, every clue "1": 3,628,800 solutions, the first 10,000 listed.
const QStringList kEveryClueOne(20, QStringLiteral("1"));
// Every clue "1 1 1": 5,121,138,116 solutions, some time to count.
const QStringList kSlowToCount(20, QStringLiteral("1 1 1"));

const QString kHeart = QStringLiteral("tests/data/heart25.non");  // 25 x 25, 4 solutions

void SaveScreenshot(QWidget& widget, const QString& name) {
  QDir().mkpath(QStringLiteral("screenshots"));
  QVERIFY(widget.grab().save(QStringLiteral("screenshots/") + name));
}

}  // namespace

class TListingPicturesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TMainWindow> window_;

  TForm1& Form() const { return window_->Form(); }
  QPlainTextEdit& Memo1() const {
    return *Form().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  }
  TListingView* View() const { return Form().findChild<TListingView*>(); }
  QAction& Action(const char* name) const { return ActionOf(*window_, name); }

  void TypeBoxes(const QStringList& texts) {
    for (int box = 1; box <= texts.size(); ++box) {
      Form().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(box))->setText(texts[box - 1]);
    }
  }

  void Go() {
    QTest::mouseClick(Form().findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  }

 private slots:
  void init() {
    window_ = std::make_unique<TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // At 10 x 10 the text is Memo1 as it always was; other sizes, pictures and both draw in its
  // place, wider for both (the pictures and their row numbers), the same listing.
  void showModes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("memoShown");
    QTest::addColumn<int>("extraWidth");

    const QString worked = QStringLiteral("examples/worked.non");
    QTest::newRow("10 x 10, text") << worked << "ShowText" << true << 0;
    QTest::newRow("10 x 10, pictures") << worked << "ShowPictures" << false << 0;
    QTest::newRow("10 x 10, both")
        << worked << "ShowBoth" << false << 10 * 16 + 36 + TListingView::RulerWidth(10);
    QTest::newRow("25 x 25, text") << kHeart << "ShowText" << false << 0;
    QTest::newRow("25 x 25, pictures") << kHeart << "ShowPictures" << false << 0;
    QTest::newRow("25 x 25, both")
        << kHeart << "ShowBoth" << false << 25 * 8 + 36 + TListingView::RulerWidth(25);
  }

  void showModes() {
    QFETCH(QString, path);
    QFETCH(QString, action);
    QFETCH(bool, memoShown);
    QFETCH(int, extraWidth);
    QVERIFY(window_->OpenFile(Source(path)));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    const QRect text_place = Memo1().geometry();
    Action(action.toLatin1().constData()).trigger();
    QCOMPARE(Memo1().isVisible(), memoShown);
    QWidget& shown = memoShown ? static_cast<QWidget&>(Memo1()) : *View();
    QVERIFY(shown.isVisible());
    QCOMPARE(shown.geometry(), text_place.adjusted(0, 0, extraWidth, 0));
    if (memoShown)
      QCOMPARE(Memo1().toPlainText(), CliListing(Source(path)));
    else
      QCOMPARE(View()->Listing(), CliListing(Source(path)));
    QCOMPARE(Form().ListingText(), CliListing(Source(path)));
  }

  // Back to text at 10 x 10, Memo1 shows the listing again, as it always did, and the view goes.
  void textAtTenByTenIsMemo1Again() {
    Action("ShowPictures").trigger();
    QVERIFY(window_->OpenFile(Source(QStringLiteral("examples/worked.non"))));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QVERIFY(!Memo1().isVisible());
    Action("ShowText").trigger();
    QVERIFY(Memo1().isVisible());
    QCOMPARE(View(), nullptr);  // the described form has no other component
    QCOMPARE(Memo1().geometry(), QRect(96, 168, 321, 377));
    QCOMPARE(Memo1().toPlainText(), CliListing(Source(QStringLiteral("examples/worked.non"))));
  }

  // Each solution's picture, cell by cell: black for 空, white for 雷, as its text says.
  void picturesShowEachSolutionCellByCell_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("pictures") << "ShowPictures";
    QTest::newRow("text and pictures") << "ShowBoth";
  }

  void picturesShowEachSolutionCellByCell() {
    QFETCH(QString, action);
    Action(action.toLatin1().constData()).trigger();
    QVERIFY(window_->OpenFile(Source(kHeart)));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    TListingView& view = *View();
    const QStringList lines = view.Listing().split('\n');
    const TListingLayout& layout = view.Layout();
    QCOMPARE(layout.Items(), 4 + 1);  // four solutions and the closing line
    const int cell = layout.Cell();
    QCOMPARE(cell, 8);
    for (int k = 0; k < 4; ++k) {
      view.verticalScrollBar()->setValue(static_cast<int>(layout.ItemTop(k)));
      const QImage shown = view.viewport()->grab().toImage();
      const int top = static_cast<int>(layout.ItemTop(k)) - view.verticalScrollBar()->value() +
                      view.PictureTop();
      for (int r = 0; r < 25; ++r) {
        const QString row = lines[k * 26 + 1 + r];
        for (int c = 0; c < 25; ++c) {
          const QPoint centre(view.PictureLeft() + c * cell + cell / 2, top + r * cell + cell / 2);
          const QColor expected = row[c] == QChar(u'空') ? Qt::black : Qt::white;
          QVERIFY2(shown.pixelColor(centre) == expected,
                   qPrintable(QStringLiteral("solution %1, row %2, column %3")
                                  .arg(k + 1)
                                  .arg(r + 1)
                                  .arg(c + 1)));
        }
      }
    }
    if (action == "ShowBoth") {
      view.verticalScrollBar()->setValue(0);
      // As on a desktop of 1280 x 1024, where the window scrolls the rest of the form.
      window_->resize(1280, 960);
      QCoreApplication::processEvents();
      SaveScreenshot(*window_, QStringLiteral("heart25-text-and-pictures-window.png"));
      SaveScreenshot(Form(), QStringLiteral("heart25-text-and-pictures-form.png"));
    }
  }

  // Each picture carries a ruler: its column numbers above it and its row numbers left of it,
  // every five lines, and nothing between.
  void picturesCarryARulerEveryFiveLines() {
    Action("ShowPictures").trigger();
    QVERIFY(window_->OpenFile(Source(kHeart)));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    TListingView& view = *View();
    const QImage shown = view.viewport()->grab().toImage();
    const int cell = view.Layout().Cell();
    const QColor background = shown.pixelColor(1, shown.height() - 1);
    // Whether anything is drawn in the band of pixels (x from left to right, y likewise).
    const auto inked = [&](int left, int right, int top, int bottom) {
      for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
          if (shown.pixelColor(x, y) != background) return true;
      return false;
    };
    const int left = view.PictureLeft();
    const int top = view.PictureTop();
    for (int line = 1; line <= 25; ++line) {
      // A number may reach over the lines beside its own, no further.
      if (line % 5 == 1 || line % 5 == 4) continue;
      const bool numbered = line % 5 == 0;
      // Above column `line`, and left of row `line`.
      QCOMPARE(inked(left + (line - 1) * cell + 1, left + line * cell - 1, top - 6, top - 2),
               numbered);
      QCOMPARE(inked(left - 6, left - 2, top + (line - 1) * cell + 1, top + line * cell - 1),
               numbered);
    }
  }

  // 10,000 listed solutions: a view draws the few in sight, wherever it is scrolled to.
  void onlyWhatIsInSightIsDrawn() {
    Action("ShowBoth").trigger();
    TypeBoxes(kEveryClueOne);
    Go();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    TListingView& view = *View();
    QCOMPARE(view.Layout().Items(), 10000 + 2);
    QScrollBar& bar = *view.verticalScrollBar();
    for (int at : {bar.minimum(), bar.maximum() / 2, bar.maximum()}) {
      bar.setValue(at);
      view.viewport()->grab();
      const auto [first, last] = view.LastDrawn();
      QVERIFY2(last - first <= 3, qPrintable(QStringLiteral("%1 to %2").arg(first).arg(last)));
      QCOMPARE(first, view.Layout().ItemAt(at));
    }
  }

  // The lines after the solutions show whole in the listing box, drawn smaller where they are
  // wider than it; their text stays as it is.
  void linesAfterTheSolutionsFitTheListingBox() {
    TypeBoxes(kEveryClueOne);
    Go();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QPlainTextEdit& memo = Memo1();
    QTRY_VERIFY(memo.verticalScrollBar()->isVisible());
    const QStringList last_lines{QStringLiteral("另有3618800种方案未列出"),
                                 QStringLiteral("注意，本次共有3628800种方案")};
    QCOMPARE(memo.toPlainText().split('\n').mid(110000), last_lines);
    for (QTextBlock block = memo.document()->lastBlock().previous(); block.isValid();
         block = block.next()) {
      QTextCursor end(block);
      end.movePosition(QTextCursor::EndOfBlock);
      QVERIFY2(memo.cursorRect(end).left() <= memo.viewport()->width(),
               qPrintable(QStringLiteral("%1 ends at %2 of %3")
                              .arg(block.text())
                              .arg(memo.cursorRect(end).left())
                              .arg(memo.viewport()->width())));
    }
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    SaveScreenshot(Form(), QStringLiteral("every-clue-1-end-of-listing.png"));
  }

  // Esc stops a running search at once: the busy cursor goes, and nothing is listed.
  void escapeStopsTheSearch() {
    QSignalSpy stopped(&Form(), &TForm1::SearchStopped);
    QSignalSpy shown(&Form(), &TForm1::ListingShown);
    TypeBoxes(kSlowToCount);
    Go();
    QVERIFY(!Idle());
    QVERIFY(Action("Stop").isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Idle());
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!Action("Stop").isEnabled());
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 0);
    QCOMPARE(Memo1().toPlainText(), QString());
  }

  // Copy listing puts the whole listing on the clipboard, in every mode.
  void copyListingCopiesTheWholeListing_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("text") << "ShowText";
    QTest::newRow("pictures") << "ShowPictures";
  }

  void copyListingCopiesTheWholeListing() {
    QFETCH(QString, action);
    Action(action.toLatin1().constData()).trigger();
    QVERIFY(window_->OpenFile(Source(kHeart)));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QGuiApplication::clipboard()->clear();
    Action("CopyListing").trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), CliListing(Source(kHeart)));
  }

  // The form at 10 x 10 as it was, inside the window.
  void screenshotOfTheDescribedForm() {
    TypeBoxes({"1 2 1", "5 4", "1 2 4",   "2 1 2", "1 1 1 3", "5 4",   "1 2 2 1",
               "2 1 1", "4 1", "1 1 2 2", "6 2",   "2 1 1 1", "2 3 1", "4 5",
               "2 2 1", "1 1", "3 5",     "3 3",   "2 2 1 1", "2 3 1"});
    Go();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    SaveScreenshot(Form(), QStringLiteral("worked-10x10-form.png"));
    SaveScreenshot(*window_, QStringLiteral("worked-10x10-window.png"));
  }
};

QTEST_MAIN(TListingPicturesTest)
#include "listing_pictures_test.moc"
