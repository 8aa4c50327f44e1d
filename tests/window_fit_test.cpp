// The window fits what it shows: no scroll bar for a form that fits, boxes as wide as their
// clues, the whole window on the screen, and no listing left from the clues of another size.
#include <QAction>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "window/listing_view.h"
#include "window_support.h"

namespace {}  // namespace

class TWindowFitTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TMainWindow> window_;
  QTemporaryDir folder_;

  TForm1& Form() const { return window_->Form(); }
  QScrollArea& Scroller() const { return *window_->findChild<QScrollArea*>(); }
  QLineEdit& Box(int number) const {
    return *Form().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
  }
  bool ScrollBars() const {
    return Scroller().verticalScrollBar()->isVisible() ||
           Scroller().horizontalScrollBar()->isVisible();
  }

 private slots:
  void init() {
    window_ = std::make_unique<TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // At 10 x 10 the whole form shows: no scroll bar, before or after a file is opened (whose
  // messages take the status bar) and while a long search shows its progress there; the wheel
  // then moves nothing.
  void tenByTenHasNoScrollBar_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("a puzzle") << Source(QStringLiteral("examples/worked.non"));
    QTest::newRow("a file that cannot be read") << Source(QStringLiteral("no-such-file.non"));
  }

  void tenByTenHasNoScrollBar() {
    QFETCH(QString, path);
    QCoreApplication::processEvents();
    QVERIFY(!ScrollBars());
    window_->OpenFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    window_->statusBar()->showMessage(QStringLiteral("a message"));
    window_->findChild<QWidget*>(QStringLiteral("Working"))->show();  // as a long search does
    QCoreApplication::processEvents();
    QVERIFY(!ScrollBars());
    QVERIFY(Scroller().viewport()->width() >= Form().width());
    QVERIFY(Scroller().viewport()->height() >= Form().height());
    QTest::mouseMove(&Box(11));
    QWheelEvent wheel(QPointF(5, 5), Scroller().mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Scroller().viewport(), &wheel);
    QCOMPARE(Form().pos(), QPoint(0, 0));
  }

  // Past 10 x 10 a box is as wide as its clue, so that the clue shows from its first digit;
  // at 10 x 10 the boxes stand where the described form has them.
  void boxesAreAsWideAsTheirClues_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QByteArray>("clue");
    QTest::newRow("99 x 99, seven numbers") << 99 << QByteArray("12,3,14,5,16,7,18");
    QTest::newRow("25 x 25, one number") << 25 << QByteArray("25");
  }

  void boxesAreAsWideAsTheirClues() {
    QFETCH(int, side);
    QFETCH(QByteArray, clue);
    QVERIFY(window_->OpenFile(Written(folder_, "wide.non", EveryClue(side, side, clue))));
    for (const int number : {1, side, side + 1, 2 * side}) {
      QLineEdit& box = Box(number);
      QVERIFY2(box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <=
                   box.fontMetrics().averageCharWidth(),
               qPrintable(QStringLiteral("Edit%1 starts its text at %2")
                              .arg(number)
                              .arg(box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left())));
      const int wanted = box.fontMetrics().horizontalAdvance(box.text());
      QVERIFY2(box.width() > wanted + 8,  // its frame and margins
               qPrintable(QStringLiteral("Edit%1 is %2 pixels wide for a clue of %3")
                              .arg(number)
                              .arg(box.width())
                              .arg(wanted)));
    }
    Form().Stop();
  }

  // However large the form, the window lies on the screen's available area; the form scrolls.
  void windowStaysOnTheScreen() {
    auto* columns = window_->findChild<QSpinBox*>(QStringLiteral("Columns"));
    columns->setValue(60);
    QCoreApplication::processEvents();
    const QRect screen = window_->screen()->availableGeometry();
    QVERIFY2(screen.contains(window_->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3 x %4 on a screen of %5 x %6")
                            .arg(window_->frameGeometry().x())
                            .arg(window_->frameGeometry().y())
                            .arg(window_->frameGeometry().width())
                            .arg(window_->frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
  }

  // A form that goes while one of its boxes has the focus (the box then loses it, and says its
  // editing finished) goes quietly: the boxes no longer reach the form being taken apart.
  void formGoesWhileABoxHasTheFocus() {
    auto form = std::make_unique<TForm1>();
    form->SetPuzzleSize(25, 25);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->findChild<QLineEdit*>(QStringLiteral("Edit30"))->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit30"));
    form.reset();
  }

  // A new size takes the listing of the old size's clues away.
  void sizeChangeClearsTheListing() {
    QVERIFY(window_->OpenFile(Source(QStringLiteral("examples/worked.non"))));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QVERIFY(!Form().ListingText().isEmpty());
    window_->findChild<QSpinBox*>(QStringLiteral("Rows"))->setValue(12);
    QCOMPARE(Form().ListingText(), QString());
    QCOMPARE(Form().findChild<TListingView*>()->Listing(), QString());
  }
};

QTEST_MAIN(TWindowFitTest)
#include "window_fit_test.moc"
