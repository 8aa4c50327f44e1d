// The words that say how complete an answer is and why it ended early, in English, in one place:
// a stop's reason (in text and as JSON's "stopped"), the lines a check writes for a part it
// could not finish, and the command line's messages about budgets, files not started and its
// progress line.
#pragma once

#include <string>
#include <string_view>

#include "puzzle/message.h"
#include "solver/values/count.h"

// Why an answer is not the whole one.
enum class TStopReason {
  kInterrupt,     // Ctrl-C
  kTimeout,       // the time budget ran out (--timeout, or --check's own budget)
  kMax,           // the search reached the most solutions asked for (--max)
  kSearchBudget,  // the count went past the search's own budgets of time and memory
};

/// The reason as JSON's "stopped" field holds it: "interrupt", "timeout", "max", "search_budget".
std::string_view StopReasonName(TStopReason reason);

/// The check report's last line when a part was cut short: "stopped: interrupted" or
/// "stopped: the time budget of 10 s ran out" (`seconds` as the budget was given).
std::string CheckStoppedLine(TStopReason reason, std::string_view seconds);

/// A check's part that the stop signal cut short, as the report writes it; and the verdict
/// (in JSON and in a listing's) of a search stopped before it found anything.
inline constexpr std::string_view kNotDecided = "not decided";
inline constexpr std::string_view kVerdictUnfinished = "verdict: not decided";
inline constexpr std::string_view kProbingUnfinished = "probing: not finished";

/// "cells that differ between solutions: at least N of M (not finished: more may differ)".
std::string CellsUnfinishedLine(std::size_t differing, std::size_t cells);

/// A count the budget or Ctrl-C ended: "at least N" (as --count prints it).
std::string AtLeastText(const TCount& count);

/// "FILE: the time budget of S s ran out" (a message, after the program's name).
TMessage TimeoutMessage(std::string_view file, std::string_view seconds);

/// "FILE: not started" (a message, after the program's name), for a file that Ctrl-C left.
TMessage NotStartedMessage(std::string_view file);

/// "interrupted": the run's last message after Ctrl-C.
extern const TMessage kInterruptedMessage;

/// The progress line on a terminal: "3 of 602 files, 12345 solutions, 4.2 s".
std::string ProgressText(std::size_t files_done, std::size_t files, const TCount& solutions,
                         double seconds);
