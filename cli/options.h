// The command line's options and file names.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "solver/values/count.h"

struct TOptions {
  bool count = false;              // --count: the number of solutions instead of the listing
  bool check = false;              // --check: an author's report instead of the listing
  bool steps = false;              // --steps: the report with line logic's steps (implies --check)
  bool help = false;               // --help
  bool version = false;            // --version
  std::optional<TCount> max;       // --max N: stop after N solutions
  std::vector<std::string> files;  // in the order given; "-" is standard input

  bool operator==(const TOptions&) const = default;
};

// Why the command line could not be understood.
struct TUsageError {
  std::string message;

  bool operator==(const TUsageError&) const = default;
};

/// The options and file names among args (the arguments after the program's name). Options
/// may come anywhere before "--", after which everything is a file name; "-" alone is a file.
/// --max takes a whole number of 1 or more, as "--max N" or "--max=N". --check (and --steps,
/// which implies it) goes with neither --count nor --max.
std::variant<TOptions, TUsageError> ParseOptions(const std::vector<std::string>& args);

/// What --help prints, ending in a newline.
std::string HelpText();

/// What --version prints, ending in a newline.
std::string VersionText();
