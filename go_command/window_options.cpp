#include "go_command/window_options.h"

#include "puzzle/printable.h"

TWindowOptions ParseWindowOptions(const std::vector<std::string>& args) {
  TWindowOptions options;
  const auto fault = [&options](std::string why) {
    if (!options.fault) options.fault = std::move(why);
  };
  bool options_ended = false;
  for (const std::string& arg : args) {
    if (options_ended || arg == "-" || !arg.starts_with('-')) {
      if (options.file)
        fault("only one FILE can be opened, not also " + SingleQuoted(arg));
      else
        options.file = arg;
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      fault("unknown option " + SingleQuoted(arg));
    }
  }
  return options;
}

std::string WindowHelpText() {
  return R"(Usage: nonolist [OPTION]... [FILE]
Open the window that lists every solution of a nonogram. With FILE, open that
puzzle: its clues fill the boxes and its solutions are listed at once.

A FILE is read as nonolist-cli reads it: a puzzle of any size from 1 x 1 to
999 x 999 in any of its formats (.non, .nin, XML, a picture in text or PBM,
twenty clue lines; see nonolist-cli --help). In the window, File > Open
(Ctrl+O) and dropping a file on the window open one too.

  --help      show this help and exit
  --version   show the version and exit
  --          take the argument after it as the FILE

The window also takes Qt's own options, such as -platform and -style.

Exit status: 0 when the window was closed, 2 when an argument was bad.
)";
}

std::string WindowVersionText() {
  return "nonolist " NONOLIST_VERSION "\n";
}
