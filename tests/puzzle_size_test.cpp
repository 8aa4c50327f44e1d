// The size control: the form grows and shrinks to any number of columns and rows, every box
// stays apart from the others and can be reached, and 10 x 10 is the described form again.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <memory>
#include <vector>

#include "locale_support.h"
#include "window/qt_components.h"
#include "window_support.h"

namespace {

// Types a side into a size box as a user does: select it, type the number, press Return.
void TypeSide(QSpinBox& side, int value) {
  side.setFocus();
  QTest::keyClick(&side, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&side, QString::number(value));
  QTest::keyClick(&side, Qt::Key_Return);
}

// A box's clue as a .non clue line: its digit groups, which are all that a box's reading takes.
QByteArray NonClue(const QString& text) {
  QStringList numbers;
  for (const QRegularExpressionMatch& group : QRegularExpression("[0-9]+").globalMatch(text))
    numbers << group.captured();
  return numbers.isEmpty() ? QByteArray("0") : numbers.join(',').toUtf8();
}

// A .non text for the clue texts of a form of columns x rows (rows' boxes first).
QByteArray NonText(int columns, int rows, const QStringList& texts) {
  QByteArray text = QStringLiteral("width %1\nheight %2\nrows\n").arg(columns).arg(rows).toUtf8();
  for (int box = 0; box < rows; ++box) text += NonClue(texts[box]) + '\n';
  text += "columns\n";
  for (int box = rows; box < rows + columns; ++box) text += NonClue(texts[box]) + '\n';
  return text;
}

}  // namespace

class TPuzzleSizeTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TMainWindow> window_;

  TForm1& Form() const { return window_->Form(); }
  QSpinBox& Side(const char* name) const {
    return *window_->findChild<QSpinBox*>(QString::fromLatin1(name));
  }
  QLineEdit* Box(int number) const {
    return Form().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number),
                                        Qt::FindDirectChildrenOnly);
  }
  // Sets the size as a user does, and lets the window lay itself out again.
  void SetSize(int columns, int rows) {
    TypeSide(Side("Columns"), columns);
    TypeSide(Side("Rows"), rows);
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    window_ = std::make_unique<TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void formGrowsAsTheSizeSays_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("10 x 10") << 10 << 10;
    QTest::newRow("25 x 25") << 25 << 25;
    QTest::newRow("60 x 40") << 60 << 40;
    QTest::newRow("3 x 12") << 3 << 12;
  }

  // Rows' boxes down the left, columns' boxes above the listing, numbered rows first; no
  // component overlaps another, each lies inside the form, and scrolling shows each whole.
  void formGrowsAsTheSizeSays() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    SetSize(columns, rows);
    QCOMPARE(Form().PuzzleWidth(), columns);
    QCOMPARE(Form().PuzzleHeight(), rows);
    QVERIFY(Box(columns + rows) != nullptr);
    QVERIFY(Box(columns + rows + 1) == nullptr);

    auto* memo = Form().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    std::vector<QWidget*> components{memo,
                                     Form().findChild<QPushButton*>(QStringLiteral("Button1"))};
    for (int box = 1; box <= columns + rows; ++box) components.push_back(Box(box));
    const QRect form_area(QPoint(0, 0), Form().size());
    for (std::size_t i = 0; i < components.size(); ++i) {
      QVERIFY2(form_area.contains(components[i]->geometry()),
               qPrintable(components[i]->objectName()));
      for (std::size_t j = i + 1; j < components.size(); ++j) {
        QVERIFY2(!components[i]->geometry().intersects(components[j]->geometry()),
                 qPrintable(components[i]->objectName() + " and " + components[j]->objectName()));
      }
    }
    // Past 10 x 10, each box says which line it is for when pointed at.
    const bool described = columns == 10 && rows == 10;
    for (int row = 1; row <= rows; ++row) {
      QCOMPARE(Box(row)->x(), 8);
      if (row > 1) QVERIFY(Box(row)->y() > Box(row - 1)->y());
      QCOMPARE(Box(row)->toolTip(), described ? QString() : QStringLiteral("Row %1").arg(row));
    }
    for (int column = 1; column <= columns; ++column) {
      QVERIFY(Box(rows + column)->geometry().bottom() < memo->y());
      QCOMPARE(Box(rows + column)->toolTip(),
               described ? QString() : QStringLiteral("Column %1").arg(column));
    }
    // Every box can be scrolled into sight whole, and Tab goes through them in number order.
    auto* scroller = window_->findChild<QScrollArea*>();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Box(1)->setFocus();
    for (int box = 1; box <= columns + rows; ++box) {
      // The whole box, not only its text cursor (which ensureWidgetVisible shows).
      const QPoint centre = Box(box)->geometry().center();
      scroller->ensureVisible(centre.x(), centre.y(), Box(box)->width() / 2 + 1,
                              Box(box)->height() / 2 + 1);
      QVERIFY2(Box(box)->visibleRegion() == QRegion(Box(box)->rect()),
               qPrintable(QStringLiteral("Edit%1 at %2,%3 shows %4 of its %5 x %6 pixels")
                              .arg(box)
                              .arg(Box(box)->x())
                              .arg(Box(box)->y())
                              .arg(Box(box)->visibleRegion().boundingRect().width())
                              .arg(Box(box)->width())
                              .arg(Box(box)->height())));
      QCOMPARE(QApplication::focusWidget(), Box(box));
      QTest::keyClick(Box(box), Qt::Key_Tab);
    }
  }

  // Back at 10 x 10 after another size, the form is the described one again, and GO lists as the
  // described window does.
  void tenByTenAgainIsTheDescribedForm() {
    TForm1 described;
    SetSize(25, 25);
    SetSize(10, 10);
    QCOMPARE(Form().size(), described.size());
    const std::vector<TComponent> components = ListComponents(Form());
    const std::vector<TComponent> described_components = ListComponents(described);
    QCOMPARE(components.size(), described_components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
      const QString name = QString::fromStdString(described_components[i].Name);
      QCOMPARE(QString::fromStdString(components[i].Name), name);
      QCOMPARE(components[i].ClassName, described_components[i].ClassName);
      QCOMPARE(Form().findChild<QWidget*>(name)->geometry(),
               described.findChild<QWidget*>(name)->geometry());
    }
  }

  // A side outside 1 to 999 is brought within, and the status bar says so, rather than losing
  // its last digit as it is typed.
  void sizeOutsideTheRangeIsBroughtWithin_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("brought");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("locale");

    QTest::newRow("1000 columns") << "Columns" << 1000 << 999
                                  << "Columns are 1 to 999: 1000 was brought to 999."
                                  << kEnglishLocale;
    QTest::newRow("0 rows") << "Rows" << 0 << 1 << "Rows are 1 to 999: 0 was brought to 1."
                            << kEnglishLocale;
    QTest::newRow("0 rows, Chinese locale")
        << "Rows" << 0 << 1 << "行数为1到999：0已改为1。" << kChineseLocale;
    QTest::newRow("999 rows") << "Rows" << 999 << 999 << "" << kEnglishLocale;
  }

  void sizeOutsideTheRangeIsBroughtWithin() {
    QFETCH(QString, side);
    QFETCH(int, typed);
    QFETCH(int, brought);
    QFETCH(QString, status);
    QFETCH(QString, locale);
    const TScopedLocale language(qPrintable(locale));
    TypeSide(Side(side.toLatin1().constData()), typed);
    QCOMPARE(side == "Columns" ? Form().PuzzleWidth() : Form().PuzzleHeight(), brought);
    QCOMPARE(Side(side.toLatin1().constData()).value(), brought);
    QCOMPARE(window_->statusBar()->currentMessage(), status);
  }

  // A box that stays keeps its text, under its new number; a new box holds "0".
  void boxesKeepTheirTexts() {
    Box(3)->setText(QStringLiteral("2 1"));   // row 3
    Box(12)->setText(QStringLiteral("1 1"));  // column 2
    Box(20)->setText(QStringLiteral("4"));    // column 10
    SetSize(12, 15);
    QCOMPARE(Box(3)->text(), QStringLiteral("2 1"));
    QCOMPARE(Box(15 + 2)->text(), QStringLiteral("1 1"));
    QCOMPARE(Box(15 + 10)->text(), QStringLiteral("4"));
    QCOMPARE(Box(11)->text(), QStringLiteral("0"));       // row 11, new
    QCOMPARE(Box(15 + 12)->text(), QStringLiteral("0"));  // column 12, new
    SetSize(2, 3);
    QCOMPARE(BoxTexts(Form()), QStringList({"0", "0", "2 1", "0", "1 1"}));
  }

  // GO at any other size lists what nonolist-cli lists for the same clues.
  void goListsAsTheCommandLine_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("1 x 1, one run") << 1 << 1 << QStringList{"1", "1"};
    QTest::newRow("1 x 1, none") << 1 << 1 << QStringList{"0", ""};
    QTest::newRow("3 x 2, two solutions") << 3 << 2 << QStringList{"1", "1", "1", "1", "0"};
    QTest::newRow("12 x 11, free text clues")
        << 12 << 11
        << QStringList{"1 1", "1", "2", "1，1", "1", "1", "1", "1", "1", "1",   "1", "1",
                       "1",   "1", "1", "1",    "1", "1", "1", "1", "1", "1 1", "1"};
    QTest::newRow("4 x 3, row 2 too long")
        << 4 << 3 << QStringList{"0", "5", "0", "0", "0", "0", "0"};
    QTest::newRow("11 x 10, six numbers are fine") << 11 << 10 << QStringList(21, "0");
  }

  void goListsAsTheCommandLine() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, texts);
    SetSize(columns, rows);
    for (int box = 1; box <= texts.size(); ++box) Box(box)->setText(texts[box - 1]);
    QTest::mouseClick(Form().findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QTemporaryDir folder;
    const QString path =
        Written(folder, QStringLiteral("boxes.non"), NonText(columns, rows, texts));
    const TCliAnswer cli = RunCli({path});
    QString expected = cli.out;
    if (cli.status != 0) expected = CliMessage(path).section(QStringLiteral(": "), 1);
    if (expected.endsWith('\n')) expected.chop(1);
    QCOMPARE(Form().ListingText(), expected);
  }
};

QTEST_MAIN(TPuzzleSizeTest)
#include "puzzle_size_test.moc"
