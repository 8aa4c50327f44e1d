// Times the GO command in the real window, from the click to the listing shown, on puzzles
// with a few hundred, about ten thousand, millions and billions of solutions, and reports the
// process's peak memory; then how long a running search takes to stop when GO is clicked again
// or the window is closed; then a 25 x 25 file opened with 10,000 solutions listed, shown as
// text, pictures or both: time to the listing shown, and to scroll through it; then puzzles whose
// search takes long: time to their first solution shown, to Stop, and to close the window. Runs on
// Qt's offscreen platform unless another is chosen.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

#include "window/listing_view.h"

#include "window/main_form.h"

namespace {

struct TWindowPuzzle {
  const char* name;
  QStringList clues;  // rows 1..10, then columns 1..10
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void FillBoxes(TForm1& form, const QStringList& clues) {
  for (int box = 1; box <= 20; ++box)
    form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(box))->setText(clues[box - 1]);
}

QPushButton& Go(TForm1& form) {
  return *form.findChild<QPushButton*>(QStringLiteral("Button1"));
}

// Clicks GO and returns once the listing is shown; the search runs on its own thread meanwhile.
void ClickGoAndWait(TForm1& form) {
  QEventLoop loop;
  QObject::connect(&form, &TForm1::ListingShown, &loop, &QEventLoop::quit);
  Go(form).click();
  loop.exec();
}

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A 25 x 25 puzzle whose first eight rows and columns hold one cell each: 8! = 40,320 solutions,
// the first 10,000 listed (260,002 lines).
QByteArray ManySolutions25() {
  QByteArray text = "width 25\nheight 25\nrows\n";
  for (int line = 1; line <= 25; ++line) text += line <= 8 ? "1\n" : "0\n";
  text += "columns\n";
  for (int line = 1; line <= 25; ++line) text += line <= 8 ? "1\n" : "0\n";
  return text;
}

// Opens the file in a form showing solutions as show says; prints the time to the listing shown
// and the mean time to draw the listing at 50 places from its top to its bottom.
void TimeOpenedFile(const QString& path, TListingShow show, const char* name) {
  TForm1 form;
  form.SetShow(show);
  form.show();
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  QEventLoop loop;
  QObject::connect(&form, &TForm1::ListingShown, &loop, &QEventLoop::quit);
  form.OpenFile(path);
  loop.exec();
  QApplication::processEvents();
  const double shown = Milliseconds(timer);
  // At 25 x 25 the view lists in every mode; Memo1 only at 10 x 10.
  QAbstractScrollArea* listing = form.findChild<TListingView*>();
  QScrollBar& bar = *listing->verticalScrollBar();
  constexpr int kPlaces = 50;
  timer.start();
  for (int place = 0; place < kPlaces; ++place) {
    bar.setValue(bar.maximum() / (kPlaces - 1) * place);
    listing->viewport()->repaint();
  }
  std::printf("%-28s %12.1f %16.2f %16.0f\n", name, shown, Milliseconds(timer) / kPlaces,
              PeakMegabytes());
}

// A .non puzzle of side x side with the same clue for every line.
QByteArray EveryClue(int side, const QByteArray& clue) {
  QByteArray text =
      "width " + QByteArray::number(side) + "\nheight " + QByteArray::number(side) + "\nrows\n";
  for (int line = 0; line < 2 * side; ++line)
    text += (line == side ? "columns\n" : "") + clue + '\n';
  return text;
}

QString WrittenFile(const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
  const QString path = folder.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}

// Opens a puzzle whose search takes long and prints how long until its first solution shows
// (waiting at most limit_ms), how long Stop takes, and the peak memory so far.
void TimeFirstSolution(const QString& path, const char* name, int limit_ms) {
  TForm1 form;
  form.SetShow(TListingShow::kPictures);
  form.show();
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  form.OpenFile(path);
  while (!form.ListingText().startsWith(QStringLiteral("找到方案1")) && timer.elapsed() < limit_ms)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  const bool shown = form.ListingText().startsWith(QStringLiteral("找到方案1"));
  const double first = Milliseconds(timer);
  timer.start();
  form.Stop();
  const double stop = Milliseconds(timer);
  if (shown)
    std::printf("%-28s %16.1f %12.1f %16.0f\n", name, first, stop, PeakMegabytes());
  else
    std::printf("%-28s %16s %12.1f %16.0f\n", name,
                qPrintable(QStringLiteral("> %1").arg(limit_ms)), stop, PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  const TWindowPuzzle puzzles[] = {
      {"306 solutions", {"1", "0",   "1 1", "1 1", "1", "1 1 1 1", "1 1", "0", "1", "0",
                         "2", "1 2", "1",   "1",   "1", "0",       "1",   "1", "0", "1 1 1"}},
      {"9990 solutions", {"1",   "0",   "1", "1", "1", "2 1", "1", "1", "0", "1 1",
                          "1 1", "1 2", "1", "1", "1", "1",   "1", "0", "0", "1"}},
      {"10019 solutions", {"0", "1",   "2 1", "1 1 1", "1", "1",     "1 1", "1 1", "2", "1 1",
                           "0", "1 2", "1",   "1 1 1", "1", "1 1 1", "1 1", "1",   "0", "2 1"}},
      {"3628800 solutions", QStringList(20, QStringLiteral("1"))},
      {"5121138116 solutions", QStringList(20, QStringLiteral("1 1 1"))},
  };
  std::printf("%-22s %12s %10s %16s\n", "puzzle", "GO (ms)", "lines", "peak memory (MB)");
  for (const TWindowPuzzle& puzzle : puzzles) {
    TForm1 form;
    form.show();
    FillBoxes(form, puzzle.clues);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    ClickGoAndWait(form);
    QApplication::processEvents();  // lets the memo lay out and paint what it shows
    double milliseconds = Milliseconds(timer);
    int lines = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->document()->blockCount();
    std::printf("%-22s %12.1f %10d %16.0f\n", puzzle.name, milliseconds, lines, PeakMegabytes());
  }

  // A search of every clue "1 1 1" runs for a while; both ways of ending it early must be quick.
  std::printf("\n%-42s %12s\n", "stopping a running search", "time (ms)");
  const QStringList slow_clues(20, QStringLiteral("1 1 1"));
  {
    TForm1 form;
    form.show();
    FillBoxes(form, slow_clues);
    Go(form).click();
    QElapsedTimer timer;
    timer.start();
    Go(form).click();  // stops the first search, then starts the same one again
    std::printf("%-42s %12.1f\n", "GO again: stop the running search", Milliseconds(timer));
    timer.start();
    for (int click = 3; click <= 5; ++click) Go(form).click();
    std::printf("%-42s %12.1f\n", "three more quick GOs", Milliseconds(timer));
    timer.start();
    form.close();
    std::printf("%-42s %12.1f\n", "close the window", Milliseconds(timer));
  }

  std::printf("\n%-28s %12s %16s %16s\n", "25 x 25 file, 10000 listed", "open (ms)",
              "one scroll (ms)", "peak memory (MB)");
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("many.non"));
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(ManySolutions25());
  }
  TimeOpenedFile(path, TListingShow::kPictures, "pictures");
  TimeOpenedFile(path, TListingShow::kBoth, "text and pictures");
  TimeOpenedFile(path, TListingShow::kText, "text");

  // Long searches list as they go: the first solution shows while the count goes on.
  std::printf("\n%-28s %16s %12s %16s\n", "long search (file)", "solution 1 (ms)", "Stop (ms)",
              "peak memory (MB)");
  TimeFirstSolution(WrittenFile(folder, QStringLiteral("ones30.non"), EveryClue(30, "1")),
                    "every clue 1, 30 x 30", 60'000);
  TimeFirstSolution(QStringLiteral(NONOLIST_SOURCE_DIR "/bench/puzzles/sizes/rings-50.non"),
                    "rings-50", 60'000);
  {
    // Closing while the count goes on: the search is asked to stop and not waited for.
    TForm1 form;
    form.show();
    form.OpenFile(WrittenFile(folder, QStringLiteral("ones30.non"), EveryClue(30, "1")));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 10);
    timer.start();
    form.close();
    std::printf("%-28s %16s %12.1f\n", "30 x 30, counting: close", "", Milliseconds(timer));
  }
  return 0;
}
