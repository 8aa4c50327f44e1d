// Opening puzzle files in the window: from the command line, File > Open, and by dropping a file
// on it. Each format nonolist-cli reads fills the boxes, and the listing is nonolist-cli's; a
// file that cannot be read leaves the form as it was and shows nonolist-cli's message.
#include <QAction>
#include <QFileDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <memory>

#include "go_command/window_options.h"
#include "locale_support.h"
#include "puzzle/formats/file_reading.h"
#include "window/command_line.h"
#include "window/listing_view.h"
#include "window_support.h"

namespace {

const QString kWorkedNon = QStringLiteral("examples/worked.non");
const QString kWorkedLines = QStringLiteral("examples/worked.txt");
const QString kHeart = QStringLiteral("tests/data/heart25.non");

// A drag that carries files, as a file manager's does: their URLs, and their paths as text.
std::unique_ptr<QMimeData> FilesDragged(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  data->setText(paths.join('\n'));
  return data;
}

// Drags data over target and drops it in its middle, as a user's drag delivers it; returns
// whether the drop was taken.
bool DropOn(QWidget& target, const QMimeData& data) {
  const QPointF middle = QRectF(target.rect()).center();
  QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  return drop.isAccepted();
}

}  // namespace

class TOpenFileTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TMainWindow> window_;
  QTemporaryDir folder_;

  TForm1& Form() const { return window_->Form(); }
  QLineEdit& Box(int number) const {
    return *Form().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
  }

 private slots:
  void initTestCase() {
    // QSettings and the dialog's folder go to a test location, not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("nonolist"));
    QCoreApplication::setApplicationName(QStringLiteral("nonolist-tests"));
  }

  void init() {
    QSettings().clear();
    window_ = std::make_unique<TMainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  // Each format nonolist-cli reads: the boxes take the file's size and clue texts, and the
  // listing is nonolist-cli's for the file.
  void opensEachFormat_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstBox");
    QTest::addColumn<QString>("lastBox");

    QTest::newRow("twenty clue lines") << Source(kWorkedLines) << 10 << 10 << "1 2 1"
                                       << "2 3 1";
    QTest::newRow(".non, 10 x 10") << Source(kWorkedNon) << 10 << 10 << "1,2,1"
                                   << "2,3,1";
    QTest::newRow(".nin") << Source("examples/worked.nin") << 10 << 10 << "1 2 1"
                          << "2 3 1";
    QTest::newRow("XML") << Source("examples/worked.xml") << 10 << 10 << "1,2,1"
                         << "2,3,1";
    QTest::newRow("a picture in text")
        << Source("examples/worked-picture.txt") << 10 << 10 << "1,2,1"
        << "2,3,1";
    QTest::newRow("PBM image") << Source("examples/worked.pbm") << 10 << 10 << "1,2,1"
                               << "2,3,1";
    QTest::newRow(".non, 25 x 25, four solutions") << Source(kHeart) << 25 << 25 << "25"
                                                   << "25";
    QTest::newRow(".non, 3 x 2, CRLF and a byte order mark")
        << Written(folder_, "crlf.non",
                   "\xEF\xBB\xBFwidth 3\r\nheight 2\r\nrows\r\n1\r\n1\r\n"
                   "columns\r\n1\r\n1\r\n0\r\n")
        << 3 << 2 << "1"
        << "0";
    QTest::newRow(".non, 1 x 1") << Written(folder_, "one.non",
                                            "rows 1\ncolumns 1\nrows\n1\ncolumns\n1\n")
                                 << 1 << 1 << "1"
                                 << "1";
    QTest::newRow(".non, 7 x 12, no solution")
        << Written(folder_, "none.non",
                   "width 7\nheight 12\nrows\n7\n\n\n\n\n\n\n\n\n\n\n\ncolumns\n\n\n\n\n\n\n\n")
        << 7 << 12 << "7"
        << "";
  }

  void opensEachFormat() {
    QFETCH(QString, path);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, firstBox);
    QFETCH(QString, lastBox);
    QVERIFY(window_->OpenFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QCOMPARE(Form().PuzzleWidth(), columns);
    QCOMPARE(Form().PuzzleHeight(), rows);
    QCOMPARE(Box(1).text(), firstBox);
    QCOMPARE(Box(columns + rows).text(), lastBox);
    QCOMPARE(Form().ListingText(), CliListing(path));
    QVERIFY(window_->windowTitle().startsWith(QFileInfo(path).fileName()));
    // GO on the boxes as the file filled them lists the same.
    const QString listing = Form().ListingText();
    Form().Button1Click();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QCOMPARE(Form().ListingText(), listing);
  }

  // A file that cannot be read, or holds no puzzle: nonolist-cli's message in the listing box,
  // and the boxes, their size and the window's title as they were.
  void badFileLeavesTheFormAsItWas_data() {
    QTest::addColumn<QString>("path");

    QTest::newRow("no such file") << folder_.filePath("missing.non");
    QTest::newRow("a folder") << folder_.path();
    QTest::newRow("empty") << Written(folder_, "empty.non", "");
    QTest::newRow("UTF-16") << Written(folder_, "utf16.non", QByteArray("\xFF\xFEw\0i\0", 6));
    QTest::newRow(".non without columns")
        << Written(folder_, "no-columns.non", "width 2\nheight 1\nrows\n1\n");
    QTest::newRow("twenty lines, too few") << Written(folder_, "short.txt", "1\n2\n3\n");
    QTest::newRow("too wide") << Written(folder_, "wide.non", "width 1000\nheight 1\n");
    QTest::newRow("too large") << Written(
        folder_, "large.non", QByteArray(static_cast<qsizetype>(kLargestPuzzleFile) + 1, '\n'));
  }

  void badFileLeavesTheFormAsItWas() {
    QFETCH(QString, path);
    Form().SetPuzzleSize(3, 2);
    for (int box = 1; box <= 5; ++box) Box(box).setText(QString::number(box % 2));
    const QStringList texts = BoxTexts(Form());
    const QString title = window_->windowTitle();
    QVERIFY(!window_->OpenFile(path));
    QVERIFY(Idle());
    QCOMPARE(Form().ListingText(), CliMessage(path));
    QCOMPARE(Form().findChild<TListingView*>()->Listing(), CliMessage(path));
    QCOMPARE(Form().PuzzleWidth(), 3);
    QCOMPARE(Form().PuzzleHeight(), 2);
    QCOMPARE(BoxTexts(Form()), texts);
    QCOMPARE(window_->windowTitle(), title);
  }

  // A refused clue: the boxes show the file (so that the clue can be mended), the listing box
  // nonolist-cli's message naming the clue's line.
  void refusedClueFillsTheBoxes() {
    const QString path = Source("tests/data/refused_row3.non");
    QVERIFY(window_->OpenFile(path));
    QVERIFY(Idle());
    QCOMPARE(Box(3).text(), QStringLiteral("6,5"));
    QCOMPARE(Form().ListingText(), CliMessage(path));
    QVERIFY(Form().ListingText().endsWith(
        QStringLiteral("refused_row3.non:9: row 3's clue needs more than 10 cells")));
    // Under a Chinese locale, in Chinese, as nonolist-cli says it there.
    const TScopedLocale chinese(kChineseLocale);
    QVERIFY(window_->OpenFile(path));
    QVERIFY(Idle());
    QCOMPARE(Form().ListingText(), CliMessage(path));
    QVERIFY(
        Form().ListingText().endsWith(QStringLiteral("refused_row3.non:9: 第3行的提示超出10格")));
  }

  // A file dropped anywhere on the window opens; on a box or the listing too, which would
  // otherwise take the file's name as text.
  void droppedFileOpens_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("the window") << "window";
    QTest::newRow("the form") << "Form1";
    QTest::newRow("a row's box") << "Edit1";
    QTest::newRow("a column's box") << "Edit20";
    QTest::newRow("the listing") << "Memo1";
    QTest::newRow("GO") << "Button1";
  }

  void droppedFileOpens() {
    QFETCH(QString, target);
    QWidget* widget = target == "window"  ? window_.get()
                      : target == "Form1" ? static_cast<QWidget*>(&Form())
                                          : Form().findChild<QWidget*>(target);
    if (target == "Memo1") widget = Form().findChild<QPlainTextEdit*>(target)->viewport();
    QVERIFY(widget != nullptr);
    const auto data = FilesDragged({Source(kHeart), Source(kWorkedNon)});
    QVERIFY(DropOn(*widget, *data));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QCOMPARE(Form().PuzzleWidth(), 25);  // the first file dragged
    QCOMPARE(Form().ListingText(), CliListing(Source(kHeart)));
    QCOMPARE(Box(1).text(), QStringLiteral("25"));
    // Then a 10 x 10 file on the listing, which at 25 x 25 is the view that goes at 10 x 10.
    const auto worked = FilesDragged({Source(kWorkedNon)});
    QVERIFY(DropOn(*Form().findChild<TListingView*>()->viewport(), *worked));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QCOMPARE(Form().PuzzleWidth(), 10);
    QCOMPARE(Form().findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
             CliListing(Source(kWorkedNon)));
    QTRY_COMPARE(Form().findChild<TListingView*>(), nullptr);
  }

  // Text dragged onto a box still goes into it.
  void droppedTextGoesIntoABox() {
    QMimeData data;
    data.setText(QStringLiteral("3 1"));
    Box(4).clear();
    QVERIFY(DropOn(Box(4), data));
    QCOMPARE(Box(4).text(), QStringLiteral("3 1"));
    QCOMPARE(Form().ListingText(), QString());
  }

  // File > Open starts in the home folder, then in the folder of the last file opened, also in
  // the next window.
  void openDialogRemembersTheFolder() {
    const auto dialog = [this] {
      window_->findChild<QAction*>(QStringLiteral("Open"))->trigger();
      return window_->findChild<QFileDialog*>(QStringLiteral("OpenDialog"));
    };
    QFileDialog* first = dialog();
    QVERIFY(first != nullptr);
    QCOMPARE(first->directory().absolutePath(), QDir::homePath());
    first->selectFile(Source(kHeart));
    static_cast<QDialog*>(first)->accept();  // as the dialog's Open button does
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kSearchEndsWithin);
    QCOMPARE(Form().PuzzleWidth(), 25);
    QTRY_VERIFY(window_->findChild<QFileDialog*>(QStringLiteral("OpenDialog")) == nullptr);

    window_ = std::make_unique<TMainWindow>();
    QFileDialog* second = dialog();
    QVERIFY(second != nullptr);
    QCOMPARE(second->directory().absolutePath(), QFileInfo(Source(kHeart)).absolutePath());
    second->reject();
  }

  // The file named on the command line (after Qt has taken its own options).
  void commandLineNamesTheFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");  // -1: the window opens

    QTest::newRow("no file") << QStringList{} << QString() << -1;
    QTest::newRow("a file") << QStringList{"puzzle.non"} << "puzzle.non" << -1;
    QTest::newRow("a file that looks like an option")
        << QStringList{"--", "--help"} << "--help" << -1;
    QTest::newRow("two files") << QStringList{"a.non", "b.non"} << QString() << 2;
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << QString() << 2;
  }

  void commandLineNamesTheFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(int, status);
    std::vector<QByteArray> bytes{"nonolist"};
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes) argv.push_back(argument.data());
    const auto answer = FileToOpen(static_cast<int>(argv.size()), argv.data());
    if (status >= 0) {
      QCOMPARE(std::get<int>(answer), status);
    } else {
      QCOMPARE(std::get<std::optional<QString>>(answer).value_or(QString()), file);
    }
  }

  // --help and --version print and end without a window: they answer with no display at all.
  // A bad argument ends with status 2 and one message.
  void programAnswersWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString help = QString::fromStdString(WindowHelpText());
    const QString version = QString::fromStdString(WindowVersionText());
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << help << "";
    QTest::newRow("--help after a file")
        << QStringList{"x.non", "--help"} << false << 0 << help << "";
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version << "";
    const QString bogus = QStringLiteral(
        "nonolist: unknown option '--bogus'\nTry 'nonolist --help' for more information.\n");
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << true << 2 << "" << bogus;
    QTest::newRow("an unknown option, no display")
        << QStringList{"--bogus"} << false << 2 << "" << bogus;
    QTest::newRow("Qt's options and an unknown one, no display")
        << QStringList{"-style", "fusion", "--reverse", "-stylesheet=x.qss", "--bogus"} << false
        << 2 << "" << bogus;
    QTest::newRow("two files, no display")
        << QStringList{"a.non", "b.non"} << false << 2 << ""
        << "nonolist: only one FILE can be opened, not also 'b.non'\nTry 'nonolist --help' for "
           "more information.\n";
  }

  void programAnswersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Without a display, opening a window on X11 would fail; offscreen where one may open.
    environment.insert("QT_QPA_PLATFORM", display ? "offscreen" : "xcb");
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NONOLIST_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(kSearchEndsWithin));
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), out);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
  }
};

QTEST_MAIN(TOpenFileTest)
#include "open_file_test.moc"
