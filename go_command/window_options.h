// The window program's command line: nonolist [OPTION]... [FILE].
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TWindowOptions {
  bool help = false;                 // --help
  bool version = false;              // --version
  std::optional<std::string> file;   // the puzzle to open
  std::optional<std::string> fault;  // why the arguments cannot be taken, when they cannot

  bool operator==(const TWindowOptions&) const = default;
};

/// The options and file among args (the arguments after the program's name). --help and
/// --version are found wherever they stand before "--", even beside a fault, so that they can be
/// answered before anything else; after "--" every argument is a file. One file at most.
TWindowOptions ParseWindowOptions(const std::vector<std::string>& args);

/// What --help prints, ending in a newline.
std::string WindowHelpText();

/// What --version prints, ending in a newline.
std::string WindowVersionText();
