// nonolist [FILE]: opens the window, with the puzzle FILE when one is named, and runs until it is
// closed.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "go_command/left_running.h"

#include "window/command_line.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
  if (std::optional<int> status = AnswerWithoutWindow(argc, argv)) return *status;
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("nonolist"));
  QApplication::setApplicationName(QStringLiteral("nonolist"));
  QGuiApplication::setDesktopFileName(QStringLiteral("nonolist"));
  auto file = FileToOpen(argc, argv);
  if (const int* status = std::get_if<int>(&file)) return *status;
  TMainWindow window;
  window.show();
  if (const auto& path = std::get<std::optional<QString>>(file)) window.OpenFile(*path);
  const int status = application.exec();
  // A search still running was stopped and nothing of it is kept: the program does not wait.
  if (SearchesLeftRunning()) {
    std::fflush(nullptr);
    std::quick_exit(status);
  }
  return status;
}
