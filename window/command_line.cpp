#include "window/command_line.h"

#include <QFile>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "go_command/window_options.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitBadArgument = 2;

TWindowOptions Options(int argc, char** argv) {
  return ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
}

// Qt's own options, which the application object takes from the arguments: those followed by
// a value, and those that stand alone. Qt reads "--name" as "-name" too.
const std::set<std::string_view> kQtOptionsWithValue = {"platform",
                                                        "platformpluginpath",
                                                        "platformtheme",
                                                        "plugin",
                                                        "qwindowgeometry",
                                                        "geometry",
                                                        "qwindowicon",
                                                        "icon",
                                                        "qwindowtitle",
                                                        "title",
                                                        "session",
                                                        "display",
                                                        "name",
                                                        "style",
                                                        "stylesheet"};
const std::set<std::string_view> kQtFlags = {"reverse", "widgetcount", "testability",
                                             "nograb",  "dograb",      "sync"};

// The arguments without Qt's own options, as the application object would leave them.
std::vector<std::string> WithoutQtOptions(int argc, char** argv) {
  std::vector<std::string> left;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      left.insert(left.end(), argv + i, argv + argc);
      break;
    }
    std::string_view name = arg;
    if (name.starts_with("--")) name.remove_prefix(1);
    if (name.size() > 1 && name.starts_with('-')) {
      name.remove_prefix(1);
      const std::string_view before_equals = name.substr(0, name.find('='));
      if (kQtFlags.contains(name)) continue;
      if (before_equals != name && (kQtOptionsWithValue.contains(before_equals) ||
                                    before_equals == "qmljsdebugger" || before_equals == "dialogs"))
        continue;
      if (kQtOptionsWithValue.contains(name) && i + 1 < argc) {
        ++i;
        continue;
      }
    }
    left.emplace_back(arg);
  }
  return left;
}

// Reports a bad argument on standard error, as desktop programs do.
int ReportFault(const std::string& fault) {
  std::fprintf(stderr, "nonolist: %s\nTry 'nonolist --help' for more information.\n",
               fault.c_str());
  return kExitBadArgument;
}

}  // namespace

std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
  const TWindowOptions options = ParseWindowOptions(WithoutQtOptions(argc, argv));
  // A bad argument is told before any display is needed (the application object would abort
  // without one).
  if (!options.help && !options.version && options.fault) return ReportFault(*options.fault);
  if (!options.help && !options.version) return std::nullopt;
  const std::string text = options.help ? WindowHelpText() : WindowVersionText();
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  return written ? kExitDone : 1;
}

std::variant<std::optional<QString>, int> FileToOpen(int argc, char** argv) {
  const TWindowOptions options = Options(argc, argv);
  if (options.fault) return ReportFault(*options.fault);
  if (!options.file) return std::optional<QString>();
  return std::optional<QString>(QFile::decodeName(QByteArray::fromStdString(*options.file)));
}
