#include "cli/options.h"

std::variant<TOptions, TUsageError> ParseOptions(const std::vector<std::string>& args) {
  TOptions options;
  bool options_ended = false;
  for (const std::string& arg : args) {
    if (options_ended || arg == "-" || !arg.starts_with('-')) {
      options.files.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--count") {
      options.count = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      return TUsageError{"unknown option '" + arg + "'"};
    }
  }
  return options;
}

std::string HelpText() {
  return R"(Usage: nonolist-cli [OPTION]... [FILE]...
List every solution of each 10 x 10 nonogram FILE, or of standard input when
there is no FILE or FILE is -.

A FILE is either twenty clue lines, as typed into the window's boxes (rows 1-10,
then columns 1-10), or a puzzle in the .non format (width, height, rows and
columns). With several FILEs, each listing is headed by "==> FILE <==".

  --count     print only the number of solutions ("FILE: N" with several FILEs)
  --help      show this help and exit
  --version   show the version and exit
  --          take every later argument as a FILE

Exit status: 0 when every puzzle was solved, 2 when an argument or input was
bad, 1 when the output could not be written.
)";
}

std::string VersionText() {
  return "nonolist-cli " NONOLIST_VERSION "\n";
}
