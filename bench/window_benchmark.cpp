// Times the GO command in the real window, from the click to the listing shown, on puzzles
// with a few hundred, about ten thousand and millions of solutions, and reports the process's
// peak memory. Runs on Qt's offscreen platform unless another is chosen.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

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
  };
  std::printf("%-20s %12s %10s %16s\n", "puzzle", "GO (ms)", "lines", "peak memory (MB)");
  for (const TWindowPuzzle& puzzle : puzzles) {
    TForm1 form;
    form.show();
    for (int box = 1; box <= 20; ++box) {
      form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(box))->setText(puzzle.clues[box - 1]);
    }
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QApplication::processEvents();  // lets the memo lay out and paint what it shows
    double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    int lines = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->document()->blockCount();
    std::printf("%-20s %12.1f %10d %16.0f\n", puzzle.name, milliseconds, lines, PeakMegabytes());
  }
  return 0;
}
