// The command line's options and file names.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "solver/values/count.h"

// How solutions are written (--format).
enum class TOutputFormat {
  kText,  // the window's listing: "找到方案N", rows of "空" and "雷"
  kGrid,  // the same lines in English, rows of "#" and "."
  kJson,  // one JSON object a puzzle, on one line
  kSvg    // a printable clue sheet instead of the listing
};

// The most puzzles --jobs solves at once.
inline constexpr int kMostJobs = 256;

// --check's budget for the parts after the verdict when --timeout is not given, in seconds.
inline constexpr double kCheckBudget = 10;
inline constexpr const char* kCheckBudgetText = "10";

struct TOptions {
  bool count = false;                           // --count: the number of solutions, not the listing
  bool check = false;                           // --check: an author's report, not the listing
  bool steps = false;                           // --steps: --check with line logic's steps
  bool suggest = false;                         // --suggest: changes that make a design unique
  bool help = false;                            // --help
  bool version = false;                         // --version
  bool to_non = false;                          // --to-non: each puzzle written as a .non file
  std::optional<TCount> max;                    // --max N: stop after N solutions
  TOutputFormat format = TOutputFormat::kText;  // --format
  std::optional<int> jobs;                      // --jobs N; none: as many as the machine has cores
  std::optional<double> timeout;                // --timeout SECONDS, per file; 0: none
  std::string timeout_text;                     // the seconds as given, for messages
  std::vector<std::string> files;               // in the order given; "-" is standard input

  bool operator==(const TOptions&) const = default;
};

// Why the command line could not be understood.
struct TUsageError {
  std::string message;

  bool operator==(const TUsageError&) const = default;
};

/// The options and file names among args (the arguments after the program's name). Options
/// may come anywhere before "--", after which everything is a file name; "-" alone is a file.
/// --max takes a whole number of 1 or more, --format one of text, grid, json and svg, --jobs a
/// whole number from 1 to kMostJobs, --timeout seconds (digits with a decimal point at most), each
/// as
/// "--opt V" or "--opt=V". --to-non goes with none of --count, --max, --format and --timeout;
/// --check (and --steps, which implies it) with neither --count nor --to-non; --suggest with none
/// of --count, --max, --to-non, --check and --steps; --format svg with none of --count, --max,
/// --check and --suggest, and one FILE at most.
std::variant<TOptions, TUsageError> ParseOptions(const std::vector<std::string>& args);

/// What --help prints, ending in a newline.
std::string HelpText();

/// What --version prints, ending in a newline.
std::string VersionText();
