// The window's icon: the SVG built into the program, the same drawing the desktop entry names.
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QTest>
#include <QXmlStreamReader>

#include "form_support.h"

namespace {

constexpr auto kIconResource = ":/icons/nonolist.svg";

// The drawing is 128 x 128 units: a grid of 10-unit cells from (14, 14), the filled cells in
// blue on a paper-coloured tile.
constexpr int kDrawingSize = 128;
constexpr int kGridOrigin = 14;
constexpr int kCellSize = 10;
const QColor kPaper(0xfb, 0xf6, 0xe9);
const QColor kFilled(0x24, 0x50, 0x8f);

// The centre of a cell of the grid at the drawing's own size, rows and columns from 1.
QPoint CellCentre(int row, int column) {
  return {kGridOrigin + kCellSize * (column - 1) + kCellSize / 2,
          kGridOrigin + kCellSize * (row - 1) + kCellSize / 2};
}

}  // namespace

class TWindowIconTest : public QObject {
  Q_OBJECT

 private slots:
  void formHasTheIcon() {
    TForm1 form;
    QVERIFY(!form.windowIcon().isNull());
  }

  // A null check alone would pass for an icon that was found but cannot be drawn (no SVG plugin).
  void iconDrawsAtDesktopSizes_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d", size) << size;
  }

  void iconDrawsAtDesktopSizes() {
    QFETCH(int, size);
    TForm1 form;
    const QPixmap pixmap = form.windowIcon().pixmap(QSize(size, size));
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(size, size));
  }

  void iconShowsFilledAndEmptyCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("row 1, column 1 empty") << 1 << 1 << kPaper;
    QTest::newRow("row 2, column 10 filled") << 2 << 10 << kFilled;
    QTest::newRow("row 5, column 1 filled") << 5 << 1 << kFilled;
    QTest::newRow("row 5, column 2 empty") << 5 << 2 << kPaper;
    QTest::newRow("row 9, column 4 filled") << 9 << 4 << kFilled;
    QTest::newRow("row 10, column 10 empty") << 10 << 10 << kPaper;
  }

  void iconShowsFilledAndEmptyCells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    TForm1 form;
    const QImage image = form.windowIcon().pixmap(QSize(kDrawingSize, kDrawingSize)).toImage();
    QCOMPARE(image.pixelColor(CellCentre(row, column)).rgb(), colour.rgb());
  }

  // The file installed for the desktop is the one built in: well-formed XML with an <svg> root.
  void iconIsWellFormedSvg() {
    QFile file(kIconResource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
    while (!xml.atEnd()) xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  }
};

QTEST_MAIN(TWindowIconTest)
#include "window_icon_test.moc"
