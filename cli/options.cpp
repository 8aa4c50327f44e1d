#include "cli/options.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "puzzle/printable.h"

namespace {

// A whole number of 1 or more, as many digits as it takes.
std::optional<TCount> PositiveNumber(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  TCount number(text);
  if (number < 1) return std::nullopt;
  return number;
}

// Seconds as digits with at most one decimal point ("10", "0.2", ".5"); none when not so.
std::optional<double> Seconds(const std::string& text) {
  const std::size_t point = text.find('.');
  std::string digits = text;
  if (point != std::string::npos) digits.erase(point, 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::strtod(text.c_str(), nullptr);  // digits only; at worst an infinity
}

constexpr std::array<std::pair<std::string_view, TOutputFormat>, 4> kFormats = {{
    {"text", TOutputFormat::kText},
    {"grid", TOutputFormat::kGrid},
    {"json", TOutputFormat::kJson},
    {"svg", TOutputFormat::kSvg},
}};

// An option that takes a value, as "--name V" or "--name=V".
struct TValueOption {
  bool matched = false;
  std::optional<std::string> value;  // none: the value is missing
};

TValueOption ValueOption(const std::vector<std::string>& args, std::size_t& i,
                         const std::string& name) {
  const std::string& arg = args[i];
  if (arg.starts_with(name + "=")) return {true, arg.substr(name.size() + 1)};
  if (arg != name) return {};
  if (i + 1 < args.size()) return {true, args[++i]};
  return {true, std::nullopt};
}

}  // namespace

std::variant<TOptions, TUsageError> ParseOptions(const std::vector<std::string>& args) {
  TOptions options;
  bool options_ended = false;
  bool format_given = false;
  std::string check_name;  // --check or --steps, whichever came last
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg == "-" || !arg.starts_with('-')) {
      options.files.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--count") {
      options.count = true;
    } else if (arg == "--check") {
      options.check = true;
      check_name = arg;
    } else if (arg == "--steps") {
      options.check = true;
      options.steps = true;
      check_name = arg;
    } else if (arg == "--suggest") {
      options.suggest = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--to-non") {
      options.to_non = true;
    } else if (TValueOption max = ValueOption(args, i, "--max"); max.matched) {
      if (!max.value) return TUsageError{"option '--max' needs a number"};
      options.max = PositiveNumber(*max.value);
      if (!options.max) {
        return TUsageError{"'--max' needs a whole number of 1 or more, not " +
                           SingleQuoted(*max.value)};
      }
    } else if (TValueOption format = ValueOption(args, i, "--format"); format.matched) {
      if (!format.value) return TUsageError{"option '--format' needs text, grid, json or svg"};
      const auto* known = std::find_if(kFormats.begin(), kFormats.end(), [&](const auto& entry) {
        return entry.first == *format.value;
      });
      if (known == kFormats.end()) {
        return TUsageError{"'--format' needs text, grid, json or svg, not " +
                           SingleQuoted(*format.value)};
      }
      options.format = known->second;
      format_given = true;
    } else if (TValueOption jobs = ValueOption(args, i, "--jobs"); jobs.matched) {
      if (!jobs.value) return TUsageError{"option '--jobs' needs a number"};
      std::optional<TCount> number = PositiveNumber(*jobs.value);
      if (!number || *number > kMostJobs) {
        return TUsageError{"'--jobs' needs a whole number from 1 to " + std::to_string(kMostJobs) +
                           ", not " + SingleQuoted(*jobs.value)};
      }
      options.jobs = static_cast<int>(*number);
    } else if (TValueOption timeout = ValueOption(args, i, "--timeout"); timeout.matched) {
      if (!timeout.value) return TUsageError{"option '--timeout' needs a number of seconds"};
      options.timeout = Seconds(*timeout.value);
      if (!options.timeout) {
        return TUsageError{"'--timeout' needs a number of seconds such as 10 or 0.5, not " +
                           SingleQuoted(*timeout.value)};
      }
      options.timeout_text = *timeout.value;
    } else {
      return TUsageError{"unknown option " + SingleQuoted(arg)};
    }
  }
  if (options.to_non) {
    // A .non file is the puzzle itself: nothing is solved, so nothing else applies.
    for (auto [given, name] :
         {std::pair{options.count, "--count"}, std::pair{options.max.has_value(), "--max"},
          std::pair{format_given, "--format"},
          std::pair{options.timeout.has_value(), "--timeout"}}) {
      if (given) return TUsageError{"'--to-non' cannot be used with '" + std::string(name) + "'"};
    }
  }
  if (options.check) {
    // A report in place of the listing or the count; --max ends its count.
    for (auto [given, name] :
         {std::pair{options.count, "--count"}, std::pair{options.to_non, "--to-non"}}) {
      if (given) {
        return TUsageError{SingleQuoted(check_name) + " cannot be used with '" + std::string(name) +
                           "'"};
      }
    }
  }
  if (options.format == TOutputFormat::kSvg) {
    // A sheet of the clues to print: nothing is solved.
    for (auto [given, name] :
         {std::pair{options.count, "--count"}, std::pair{options.max.has_value(), "--max"},
          std::pair{options.check, check_name.c_str()}, std::pair{options.suggest, "--suggest"}}) {
      if (given)
        return TUsageError{"'--format svg' cannot be used with '" + std::string(name) + "'"};
    }
    if (options.files.size() > 1) return TUsageError{"'--format svg' takes one FILE: one sheet"};
  }
  if (options.suggest) {
    // Its own report, in place of the listing, the count or the check.
    for (auto [given, name] :
         {std::pair{options.count, "--count"}, std::pair{options.max.has_value(), "--max"},
          std::pair{options.to_non, "--to-non"}, std::pair{options.check, check_name.c_str()}}) {
      if (given) return TUsageError{"'--suggest' cannot be used with '" + std::string(name) + "'"};
    }
  }
  return options;
}

std::string HelpText() {
  return R"(Usage: nonolist-cli [OPTION]... [FILE]...
List every solution of each nonogram FILE, or of standard input when there is
no FILE or FILE is -.

A FILE holds one puzzle of any size from 1 x 1 to 999 x 999, in any of these
formats, told apart by its content:
  .non        width, height, rows and columns sections
  .nin        the width and height, then a clue a line, rows first
  XML         the public puzzle database's export (black-and-white puzzles)
  picture     the solution drawn in text, a row a line: # or X for a cell of a
              run, . for any other; the puzzle is the one it solves
  PBM         the solution as a PBM image (P1 or P4), 1 for a cell of a run
  clue lines  twenty clue lines of a 10 x 10 puzzle, as typed into the
              window's boxes (rows 1-10, then columns 1-10)
With several FILEs, each listing is headed by "==> FILE <==".

  --count        print only the number of solutions ("FILE: N" with several
                 FILEs)
  --max N        stop the search when it has found N solutions, whether or not
                 there are more: a listing then ends with the line
                 "已达上限N种方案，停止查找" instead of a total, and a
                 count prints "at least N". Fewer than N found is the exact
                 total
  --format FMT   write the solutions as FMT: text (the listing, the default),
                 grid (the same in English, rows of # and .), or json (one
                 object a puzzle on one line: file, width, height, solutions
                 as arrays of rows, count as a string, complete, verdict,
                 stopped: null, "max", "timeout" or "interrupt"; a FILE that
                 cannot be read has its object too, with "error": line,
                 message); or svg: instead of solving, a printable clue sheet
                 of one FILE (its clues beside an empty grid, its title above)
  --to-non       write each puzzle as a .non file instead of solving it
  --check        report on each puzzle instead of listing it, as an author
                 checks a design, each part written as soon as it is known:
                 the verdict ("no solution", "unique", "several solutions"),
                 how far line logic and probing get without guessing and so
                 its difficulty ("line logic", "probing" or "search"), and
                 with more than one solution the cells that differ between
                 them (marked ? on a picture of the grid), two solutions side
                 by side, and last their count (up to N with --max N); in
                 English, or as one JSON object a puzzle with --format json.
                 Without --timeout, the parts after the verdict have 10
                 seconds a FILE
  --steps        the report of --check, followed by line logic's steps: each
                 row or column solved and the cells it settled
  --suggest      suggest changes of cells that make each design unique instead
                 of listing it: the design is a picture FILE's picture, a .non
                 FILE's goal line, or else the puzzle's first solution; each
                 suggestion is checked before it is shown, fewest changes
                 first, drawn with + for a cell turned to a run and - for one
                 turned to a gap, with one that line logic alone solves where
                 one is found (a search of at most 10 seconds a FILE, or the
                 time that --timeout gives); as one JSON object a puzzle
                 with --format json ("flip": [row, column] pairs from 1)
  --timeout S    give each FILE at most S seconds (decimals allowed; 0: no
                 limit), for listing, counting and checking alike; when they
                 run out the answer says what is known ("at least N", the
                 solutions listed so far, the parts of a check found so far)
                 and a message says that the time budget ended it
  --jobs N       solve up to N FILEs at once (default: the number of
                 processors); the output keeps the order of the FILEs
  --help         show this help and exit
  --version      show the version and exit
  --             take every later argument as a FILE

To check that a puzzle has exactly one solution: nonolist-cli --max 2 --count
FILE prints 0, 1 or "at least 2" (two solutions included).

Ctrl-C ends the FILEs in progress with what they found, writes every FILE
begun, and names on standard error the FILEs not begun. On a terminal, a run
that takes more than a second shows its progress on standard error, on one
line that is erased at the end.

Exit status: 0 when every puzzle was solved (or searched up to --max), 3 when
a time budget ended an answer, 2 when an argument or input was bad, 130 when
interrupted (Ctrl-C), 1 when the output could not be written; when several
apply, the one named last here. When the reader of a pipe goes away (| head),
the next write ends the program silently by SIGPIPE, as other filters (141 in
the shell).
)";
}

std::string VersionText() {
  return "nonolist-cli " NONOLIST_VERSION "\n";
}
