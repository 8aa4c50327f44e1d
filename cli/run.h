// One run of the command line: options in, listings or counts out, an exit status back.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "cli/puzzle_file.h"
#include "puzzle/message.h"
#include "solver/values/stop_signal.h"

// Gives a file's content by its name ("-" for standard input); ReadInput in the program.
using TInputReader = std::function<std::variant<std::string, TReadFailure>(const std::string&)>;

inline constexpr int kExitSolved = 0;         // every puzzle was solved, with or without solutions
inline constexpr int kExitWriteFailed = 1;    // the output could not be written
inline constexpr int kExitBadInput = 2;       // a bad option, an unreadable file or bad content
inline constexpr int kExitTimedOut = 3;       // a time budget ended an answer (and nothing worse)
inline constexpr int kExitInterrupted = 130;  // stopped from outside (Ctrl-C): 128 + SIGINT

// How the run finds out whether standard error is a terminal, and when its progress line shows.
struct TProgressSettings {
  std::function<bool(std::FILE*)> is_terminal;  // none: isatty on the stream's descriptor
  std::chrono::milliseconds after{1000};        // the line is drawn once the run takes this long
  std::chrono::milliseconds every{250};         // and drawn again this often
};

/// Runs `nonolist-cli args...`: solves each file in turn (a bad one does not stop the others),
/// writes listings or counts to out and one "nonolist-cli: FILE:LINE: message" a fault to err.
/// Returns the exit status; stops at once when out refuses what is written. When stop is raised,
/// the files in progress end with what they found, every file begun is written out, and the
/// files not begun are named on err. On a terminal err, a long run shows its progress there.
/// Messages are in `language` (the program passes LocaleLanguage()).
int RunCommandLine(const std::vector<std::string>& args, const TInputReader& read, std::FILE* out,
                   std::FILE* err, const TStopSignal* stop = nullptr,
                   TLanguage language = TLanguage::kEnglish,
                   const TProgressSettings& progress = {});
