// The GO command as a user runs it: type clues into the boxes, click "GO", read Memo1.
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCursor>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <memory>
#include <optional>

#include "form_support.h"
#include "go_command/puzzle_state.h"
#include "locale_support.h"
#include "solver/lines/line.h"

namespace {

// The two-solution puzzle: rows 9 and 10 and columns 1 and 2 hold one cell each.
const QStringList kTwoSolutions = Clues({"0", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
                                        {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"});

const QStringList kTwoSolutionsListing =
    Solution(1, {"GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                 "GGGGGGGGGG", "GGGGGGGGGG", "RGGGGGGGGG", "GRGGGGGGGG"}) +
    Solution(2, {"GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                 "GGGGGGGGGG", "GGGGGGGGGG", "GRGGGGGGGG", "RGGGGGGGGG"}) +
    QStringList{QStringLiteral("注意，本次共有2种方案")};

// Row 1 needs a cell that no column has.
const QStringList kUnsolvable =
    Clues({"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, Same("0"));

// Every clue "1 1 1": 5,121,138,116 solutions, some time to count even for the fast search.
const QStringList kSlowToCount = Clues(Same("1 1 1"), Same("1 1 1"));
const QStringList kSlowToCountLastLines{QStringLiteral("另有5121128116种方案未列出"),
                                        QStringLiteral("注意，本次共有5121138116种方案")};

// How long a test waits for a search to end: far more than any search takes, even with the
// sanitizers.
constexpr int kSearchEndsWithin = 300'000;  // ms

TClue ClueOf(std::initializer_list<int32_t> blocks) {
  TClue clue;
  for (int32_t length : blocks) clue.Blocks[++clue.Count] = length;
  return clue;
}

}  // namespace

class TGoButtonTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::optional<TScopedLocale> locale_;

  // Clicks "GO" and waits until the listing is shown.
  void RunGoAndWait(const QStringList& clues) {
    RunGo(clues);
    WaitUntilIdle();
  }

  // Types the twenty texts into Edit1..Edit20 and clicks "GO"; the search may still be running.
  void RunGo(const QStringList& clues) {
    TypeClues(clues);
    ClickGo();
  }

  // Types the twenty texts into Edit1..Edit20.
  void TypeClues(const QStringList& clues) {
    for (int box = 1; box <= 20; ++box) {
      QLineEdit* edit = Child<QLineEdit>(*form_, QStringLiteral("Edit%1").arg(box));
      QVERIFY(edit != nullptr);
      TypeInto(*edit, clues[box - 1]);
      QCOMPARE(edit->text(), clues[box - 1]);
    }
  }

  void ClickGo() {
    QPushButton* button = Child<QPushButton>(*form_, QStringLiteral("Button1"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // The form shows it is searching with the busy cursor.
  static bool Busy() {
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::BusyCursor;
  }

  static void WaitUntilIdle() {
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr, kSearchEndsWithin);
  }

  QPlainTextEdit& Memo1() const { return *Child<QPlainTextEdit>(*form_, "Memo1"); }
  QString Listing() const { return Memo1().toPlainText(); }

  // Memo1 says the search is under way: emptied, with the status in place of a listing.
  bool SearchingShown() const {
    return Memo1().toPlainText().isEmpty() &&
           Memo1().placeholderText() == QStringLiteral("正在搜索……");
  }

 private slots:
  void init() {
    // The window's refusals as they read under a Chinese locale (refusalsFollowTheLocale: others).
    locale_.emplace(kChineseLocale);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    form_.reset();
    locale_.reset();
  }

  // Under another locale than Chinese, the same refusals in English; the listing's words are the
  // same under every locale.
  void refusalsFollowTheLocale() {
    locale_.emplace(kEnglishLocale);
    RunGoAndWait(Clues({"0", "0", "11", "0", "0", "0", "0", "0", "0", "0"}, Same("0")));
    QCOMPARE(Listing(), QStringLiteral("row 3's clue needs more than 10 cells"));
    RunGoAndWait(kTwoSolutions);
    QCOMPARE(Listing(), kTwoSolutionsListing.join('\n'));
  }

  void listsWhatTheCluesAllow_data() {
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<QStringList>("listing");

    QTest::newRow("default texts: one empty grid, no closing line")
        << Clues(Same("0"), Same("0")) << kEmptyGrid;
    QTest::newRow("all boxes empty: one empty grid") << Clues(Same(""), Same("")) << kEmptyGrid;
    QTest::newRow("two solutions and the closing line") << kTwoSolutions << kTwoSolutionsListing;
    QTest::newRow("worked puzzle, some clues with Chinese commas")
        << Clues(
               {"1，2，1", "5,4", "1 2 4", "2 1 2", "1 1 1 3", "5 4", "1 2 2 1", "2 1 1", "4 1",
                "1 1 2 2"},
               {"6 2", "2 1 1 1", "2 3 1", "4 5", "2 2 1", "1 1", "3 5", "3 3", "2 2 1 1", "2 3 1"})
        << Solution(1, {"GRGRRGGRGG", "RRRRRGRRRR", "RGRRGGRRRR", "RRGRGRRGGG", "RGRGRGGRRR",
                        "RRRRRGRRRR", "RGRRGGRRGR", "GGGRRGRGRG", "RRRRGGRGGG", "RGGRGRRGRR"});
    QTest::newRow("worked puzzle typed in full-width mode: its digits and separators")
        << Clues({"１，２，１", "５，４", "１　２　４", "２、１、２", "１ １ １ ３", "５　４",
                  "１，２，２，１", "２，１，１", "４，１", "１，１，２，２"},
                 {"６，２", "２，１，１，１", "２，３，１", "４，５", "２，２，１", "１，１",
                  "３，５", "３，３", "２，２，１，１", "２，３，１"})
        << Solution(1, {"GRGRRGGRGG", "RRRRRGRRRR", "RGRRGGRRRR", "RRGRGRRGGG", "RGRGRGGRRR",
                        "RRRRRGRRRR", "RGRRGGRRGR", "GGGRRGRGRG", "RRRRGGRGGG", "RGGRGRRGRR"});
    QTest::newRow("unsolvable: empty listing") << kUnsolvable << QStringList();
    QTest::newRow("row 3 too long: its message only")
        << Clues({"0", "0", "11", "0", "0", "0", "0", "0", "0", "0"}, Same("0"))
        << QStringList{QStringLiteral("第3行的提示超出10格")};
    QTest::newRow("column 7 with six numbers: its message only")
        << Clues(Same("0"), {"0", "0", "0", "0", "0", "0", "1 1 1 1 1 1", "0", "0", "0"})
        << QStringList{QStringLiteral("第7列的提示多于5个数")};
  }

  void listsWhatTheCluesAllow() {
    QFETCH(QStringList, clues);
    QFETCH(QStringList, listing);
    RunGoAndWait(clues);
    QCOMPARE(Listing(), listing.join('\n'));
  }

  void secondGoReplacesTheListing_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("listing");

    QTest::newRow("same clues twice: listed once")
        << kTwoSolutions << kTwoSolutions << kTwoSolutionsListing;
    QTest::newRow("unsolvable after a solved run: empty")
        << kTwoSolutions << kUnsolvable << QStringList();
    QTest::newRow("refused after a solved run: the message only")
        << Clues(Same("0"), Same("0")) << Clues(Same("0"), Same("99"))
        << QStringList{QStringLiteral("第1列的提示超出10格")};
    QTest::newRow("solved after a refusal: the solution only")
        << Clues(Same("0"), Same("99")) << Clues(Same("0"), Same("0")) << kEmptyGrid;
  }

  void secondGoReplacesTheListing() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, listing);
    RunGoAndWait(first);
    QVERIFY(!Listing().isEmpty());
    RunGoAndWait(second);
    QCOMPARE(Listing(), listing.join('\n'));
  }

  void clickingGoAgainWithoutTypingListsOnce() {
    RunGoAndWait(Clues(Same("0"), Same("0")));
    ClickGo();
    ClickGo();
    WaitUntilIdle();
    QCOMPARE(Listing(), kEmptyGrid.join('\n'));
  }

  void eachBoxFillsItsOwnClue_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("isRow");
    QTest::addColumn<int>("line");

    QTest::newRow("Edit1: row 1") << 1 << true << 1;
    QTest::newRow("Edit3: row 3") << 3 << true << 3;
    QTest::newRow("Edit10: row 10") << 10 << true << 10;
    QTest::newRow("Edit11: column 1") << 11 << false << 1;
    QTest::newRow("Edit13: column 3") << 13 << false << 3;
    QTest::newRow("Edit20: column 10") << 20 << false << 10;
  }

  void eachBoxFillsItsOwnClue() {
    QFETCH(int, box);
    QFETCH(bool, isRow);
    QFETCH(int, line);
    QStringList clues = Clues(Same("0"), Same("0"));
    clues[box - 1] = QStringLiteral("2 3");
    RunGoAndWait(clues);
    for (int i = 1; i <= kGridSize; ++i) {
      bool row_edited = isRow && i == line;
      bool column_edited = !isRow && i == line;
      QVERIFY2(RowClues[i] == (row_edited ? ClueOf({2, 3}) : ClueOf({0})),
               qPrintable(QStringLiteral("row %1").arg(i)));
      QVERIFY2(ColClues[i] == (column_edited ? ClueOf({2, 3}) : ClueOf({0})),
               qPrintable(QStringLiteral("column %1").arg(i)));
    }
  }

  // Up to 10,000 solutions are listed in full; past that the listing shows the first 10,000,
  // how many were left out and the exact total.
  void boundsLongListings_data() {
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QStringList>("last_lines");

    QTest::newRow("9990 solutions: all listed")
        << Clues({"1", "0", "1", "1", "1", "2 1", "1", "1", "0", "1 1"},
                 {"1 1", "1 2", "1", "1", "1", "1", "1", "0", "0", "1"})
        << 9990 * 11 + 1 << 9990 << QStringList{QStringLiteral("注意，本次共有9990种方案")};
    QTest::newRow("10019 solutions: 19 left out")
        << Clues({"0", "1", "2 1", "1 1 1", "1", "1", "1 1", "1 1", "2", "1 1"},
                 {"0", "1 2", "1", "1 1 1", "1", "1 1 1", "1 1", "1", "0", "2 1"})
        << 10000 * 11 + 2 << 10000
        << QStringList{QStringLiteral("另有19种方案未列出"),
                       QStringLiteral("注意，本次共有10019种方案")};
    QTest::newRow("every clue 1: 3628800 solutions")
        << Clues(Same("1"), Same("1")) << 110002 << 10000
        << QStringList{QStringLiteral("另有3618800种方案未列出"),
                       QStringLiteral("注意，本次共有3628800种方案")};
  }

  void boundsLongListings() {
    QFETCH(QStringList, clues);
    QFETCH(int, lines);
    QFETCH(int, listed);
    QFETCH(QStringList, last_lines);
    RunGoAndWait(clues);
    const QStringList listing = Listing().split('\n');
    QCOMPARE(listing.size(), lines);
    QCOMPARE(listing.mid(lines - last_lines.size()), last_lines);
    QCOMPARE(listing[(listed - 1) * 11], QStringLiteral("找到方案%1").arg(listed));
  }

  // Ten glyphs are about as wide as Memo1, so wrapping would split every grid line.
  void eachListingLineShowsAsOneLine() {
    RunGoAndWait(kTwoSolutions);
    QPlainTextEdit* memo = Child<QPlainTextEdit>(*form_, "Memo1");
    QCOMPARE(memo->document()->blockCount(), kTwoSolutionsListing.size());
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
      memo->document()->documentLayout()->blockBoundingRect(block);  // lays the block out
      QCOMPARE(block.layout()->lineCount(), 1);
    }
  }

  // Every grid line shows whole: its tenth glyph, painted in the listing's font, ends inside the
  // width that the vertical scroll bar leaves visible, so no one has to scroll sideways.
  void wholeGridLinesFitBesideTheScrollBar() {
    RunGoAndWait(kTwoSolutions);
    QPlainTextEdit& memo = Memo1();
    QTRY_VERIFY(memo.verticalScrollBar()->isVisible());  // shown once the listing is laid out
    const int visible_width = memo.viewport()->width();
    int grid_lines = 0;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
      if (!kTwoSolutionsListing.mid(1, 10).contains(block.text())) continue;
      ++grid_lines;
      QTextCursor line_end(block);
      line_end.movePosition(QTextCursor::EndOfBlock);
      QTextCursor line_start(block);
      QVERIFY(memo.cursorRect(line_start).left() >= 0);
      QVERIFY2(memo.cursorRect(line_end).left() <= visible_width,
               qPrintable(QStringLiteral("line %1 ends at %2, past the visible %3 pixels")
                              .arg(block.blockNumber() + 1)
                              .arg(memo.cursorRect(line_end).left())
                              .arg(visible_width)));
    }
    QCOMPARE(grid_lines, 20);
  }

  // GO searches off the window's thread: the click returns at once, the window shows it is busy
  // and goes on handling events (timers, painting) until the listing is shown.
  void windowStaysLiveWhileSearching() {
    RunGo(kSlowToCount);
    QVERIFY(Busy());
    bool timer_ran_while_busy = false;
    QTimer::singleShot(0, form_.get(), [&] { timer_ran_while_busy = Busy(); });
    QTRY_VERIFY_WITH_TIMEOUT(SearchingShown() || !Busy(), kSearchEndsWithin);
    QVERIFY(SearchingShown());
    QVERIFY(Busy());
    WaitUntilIdle();
    QVERIFY(timer_ran_while_busy);
    QCOMPARE(Memo1().placeholderText(), QString());
    const QStringList listing = Listing().split('\n');
    QCOMPARE(listing.size(), 110002);
    QCOMPARE(listing.mid(110000), kSlowToCountLastLines);
    QCOMPARE(listing[9999 * 11], QStringLiteral("找到方案10000"));
  }

  // A new GO stops the running search and starts again: five quick clicks answer once, as fast
  // as one click, with the listing one click gives.
  void quickClicksGiveOneListing() {
    QSignalSpy shown(form_.get(), &TForm1::ListingShown);
    QSignalSpy stopped(form_.get(), &TForm1::SearchStopped);
    RunGo(kSlowToCount);
    for (int click = 2; click <= 5; ++click) ClickGo();
    QVERIFY(Busy());
    WaitUntilIdle();
    QCoreApplication::processEvents();  // a listing of a stopped search would come by now
    QCOMPARE(shown.count(), 1);
    QCOMPARE(stopped.count(), 4);
    const QString after_five_clicks = Listing();
    ClickGo();
    WaitUntilIdle();
    QCOMPARE(shown.count(), 2);
    QCOMPARE(after_five_clicks, Listing());
  }

  // Closing the window stops the search and waits for its thread; no listing follows.
  void closingStopsTheSearch() {
    QSignalSpy shown(form_.get(), &TForm1::ListingShown);
    QSignalSpy stopped(form_.get(), &TForm1::SearchStopped);
    RunGo(kSlowToCount);
    QVERIFY(Busy());
    QVERIFY(form_->close());
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 0);
    QVERIFY(!Listing().contains(kSlowToCountLastLines.last()));
  }

  // Destroying the form while it searches (as main() does after the window closes) leaves no
  // thread running and no busy cursor behind.
  void destroyingStopsTheSearch() {
    RunGo(kSlowToCount);
    QVERIFY(Busy());
    form_.reset();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
  }

  // Return presses "GO" when it has the focus, and from any clue box, as the default button of
  // a desktop dialog; the keypad's Enter too.
  void returnPressesGo_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("key");

    QTest::newRow("Return on GO") << "Button1" << int{Qt::Key_Return};
    QTest::newRow("Enter on GO") << "Button1" << int{Qt::Key_Enter};
    QTest::newRow("Return in Edit1") << "Edit1" << int{Qt::Key_Return};
    QTest::newRow("Return in Edit10") << "Edit10" << int{Qt::Key_Return};
    QTest::newRow("Enter in Edit11") << "Edit11" << int{Qt::Key_Enter};
    QTest::newRow("Return in Edit20") << "Edit20" << int{Qt::Key_Return};
  }

  void returnPressesGo() {
    QFETCH(QString, widget);
    QFETCH(int, key);
    TypeClues(kTwoSolutions);
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QWidget* target = Child<QWidget>(*form_, widget);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    WaitUntilIdle();
    QCOMPARE(Listing(), kTwoSolutionsListing.join('\n'));
    QCOMPARE(QApplication::focusWidget(), target);
  }

  // A clue pasted far past 32,767 characters (Qt's default limit for a box) is read whole, as
  // the command line reads the same text: here its second run is at the very end.
  void longPastedClueIsReadWhole() {
    TypeClues(Clues(Same("0"), {"1", "0", "1", "0", "0", "0", "0", "0", "0", "0"}));
    const QString clue = QStringLiteral("1") + QString(40000, QLatin1Char(' ')) + QLatin1Char('1');
    QGuiApplication::clipboard()->setText(clue);
    QLineEdit* box = Child<QLineEdit>(*form_, "Edit1");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), clue);
    ClickGo();
    WaitUntilIdle();
    QCOMPARE(Listing(),
             Solution(1, {"RGRGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                          "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG"})
                 .join('\n'));
  }
};

QTEST_MAIN(TGoButtonTest)
#include "go_button_test.moc"
