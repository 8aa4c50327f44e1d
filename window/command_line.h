// The window program's command line, answered as desktop programs answer theirs: --help and
// --version print and exit without opening a window (no display is needed for them); a bad
// argument is reported on standard error with exit status 2.
#pragma once

#include <QString>
#include <optional>
#include <variant>

/// --help or --version among the arguments: prints the text on standard output and returns the
/// exit status; a bad argument (Qt's own options left aside): reports it on standard error and
/// returns 2. Nothing when the window is to open. Call it before the application object.
std::optional<int> AnswerWithoutWindow(int argc, char** argv);

/// The file to open, once the application object has taken Qt's own options from argv; nothing
/// when none is named. A bad argument is reported on standard error: the exit status then.
std::variant<std::optional<QString>, int> FileToOpen(int argc, char** argv);
