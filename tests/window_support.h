// Driving the whole window (TMainWindow: the form with its menus and tools) in Qt tests: puzzle
// files to open, and nonolist-cli's own answers to compare the window's with.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "window/main_form.h"
#include "window/main_window.h"

// How long a test waits for a search to end: far more than any search here takes, even with
// the sanitizers.
inline constexpr int kSearchEndsWithin = 300'000;  // ms

// A file of the repository, e.g. Source("examples/worked.non").
inline QString Source(const QString& path) {
  return QStringLiteral(NONOLIST_SOURCE_DIR "/") + path;
}

// Writes content to the file `name` in folder and returns its path.
inline QString Written(const QTemporaryDir& folder, const QString& name,
                       const QByteArray& content) {
  const QString path = folder.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(content);
  return path;
}

// A .non puzzle of columns x rows whose every row and column has the same clue.
inline QByteArray EveryClue(int columns, int rows, const QByteArray& clue) {
  QByteArray text =
      "width " + QByteArray::number(columns) + "\nheight " + QByteArray::number(rows) + "\nrows\n";
  for (int line = 0; line < rows; ++line) text += clue + '\n';
  text += "columns\n";
  for (int line = 0; line < columns; ++line) text += clue + '\n';
  return text;
}

// The window's action of that object name: the tests' way into its menus and tool bar.
inline QAction& ActionOf(const TMainWindow& window, const char* name) {
  auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
  Q_ASSERT(action != nullptr);
  return *action;
}

// What nonolist-cli prints for arguments: standard output and error, and the exit status.
struct TCliAnswer {
  QString out;
  QString err;
  int status = -1;
};

// Each command line is run once; tables ask for the same answers again and again. Files are
// not changed after they are first named.
inline TCliAnswer RunCli(const QStringList& arguments) {
  static QHash<QStringList, TCliAnswer> answers;
  // The locale chooses the messages' language: an answer is kept for its locale only.
  const QStringList key = QStringList(arguments) << qEnvironmentVariable("LC_ALL");
  if (const auto known = answers.constFind(key); known != answers.constEnd()) return *known;
  QProcess cli;
  cli.start(QStringLiteral(NONOLIST_CLI), arguments);
  if (!cli.waitForFinished(kSearchEndsWithin)) qFatal("nonolist-cli did not finish");
  const TCliAnswer answer{QString::fromUtf8(cli.readAllStandardOutput()),
                          QString::fromUtf8(cli.readAllStandardError()), cli.exitCode()};
  answers.insert(key, answer);
  return answer;
}

// The listing nonolist-cli prints for a file, as the listing box holds it: without the end of
// the last line.
inline QString CliListing(const QString& path) {
  QString out = RunCli({path}).out;
  if (out.endsWith('\n')) out.chop(1);
  return out;
}

// nonolist-cli's message for a file it cannot take, without its own name in front.
inline QString CliMessage(const QString& path) {
  QString err = RunCli({path}).err.trimmed();
  const QString program = QStringLiteral("nonolist-cli: ");
  return err.startsWith(program) ? err.mid(program.size()) : err;
}

// True once the search has ended: the busy cursor is gone.
inline bool Idle() {
  return QApplication::overrideCursor() == nullptr;
}

// The texts of the form's clue boxes Edit1, Edit2, ... in number order.
inline QStringList BoxTexts(const TForm1& form) {
  QStringList texts;
  for (int box = 1; box <= form.PuzzleWidth() + form.PuzzleHeight(); ++box) {
    auto* edit =
        form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(box), Qt::FindDirectChildrenOnly);
    texts << (edit == nullptr ? QStringLiteral("<missing>") : edit->text());
  }
  return texts;
}
