#include "window/command_line.h"

#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "go_command/window_options.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitBadArgument = 2;

TWindowOptions Options(int argc, char** argv) {
  return ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
}

}  // namespace

std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
  const TWindowOptions options = Options(argc, argv);
  if (!options.help && !options.version) return std::nullopt;
  const std::string text = options.help ? WindowHelpText() : WindowVersionText();
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  return written ? kExitDone : 1;
}

std::variant<std::optional<QString>, int> FileToOpen(int argc, char** argv) {
  const TWindowOptions options = Options(argc, argv);
  if (options.fault) {
    std::fprintf(stderr, "nonolist: %s\nTry 'nonolist --help' for more information.\n",
                 options.fault->c_str());
    return kExitBadArgument;
  }
  if (!options.file) return std::optional<QString>();
  return std::optional<QString>(QFile::decodeName(QByteArray::fromStdString(*options.file)));
}
