// The results of a puzzle as one JSON object on one line, for --format json, so that scripts
// read them without the listing's words:
//
//   {"file":"a.non","width":2,"height":2,"solutions":[["#.",".#"],[".#","#."]],
//    "count":"2","complete":true,"verdict":"2 solutions"}
//
// The solutions are written as the search finds them, so memory stays flat however many there
// are; the count and the verdict follow them. A count is a decimal string (it may pass 64 bits).
// "complete" is true when the count is the exact total; otherwise "stopped" says why it is not
// ("max", "timeout", "interrupt": StopReasonName), and is null when complete. A file that cannot
// be read is one object too:
//
//   {"file":"bad.non","error":{"line":3,"message":"..."}}   (line null: the file as a whole)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/answer_words.h"
#include "puzzle/listing.h"
#include "solver/search/solve.h"

/// The verdict in English: "no solution", "unique", "N solutions" when the search was complete;
/// "at least N solutions" when it stopped at its maximum or was stopped after finding N >= 1;
/// "not decided" when stopped before finding any.
std::string Verdict(const TSearchOutcome& outcome);

/// The text as a JSON string, quotes included: control characters, quotes and backslashes
/// escaped, and any byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string JsonString(std::string_view text);

// Writes one puzzle's object: the opening when made, each solution it takes as an array of row
// strings of "#" and ".", and the count, completeness and verdict at Finish.
class TJsonWriter final : public TSolutionSink {
 public:
  /// Writes {"file":...,"width":...,"height":..., and, when list_solutions, "solutions":[.
  TJsonWriter(TTextOutput& out, std::string_view file, const TPuzzle& puzzle, bool list_solutions);

  bool Take(const TGrid& grid) override;

  /// Writes what the search's outcome says and closes the object and its line; `stopped_by` is
  /// why the stop signal was raised, if the search was stopped.
  void Finish(const TSearchOutcome& outcome, TStopReason stopped_by = TStopReason::kInterrupt);

 private:
  TTextOutput& out_;
  bool list_solutions_;
  bool first_ = true;
  std::string text_;
};

/// The "stopped" field's reason for an outcome: none when complete, kMax when it reached its
/// maximum, else `stopped_by`.
std::optional<TStopReason> StopReasonOf(const TSearchOutcome& outcome, TStopReason stopped_by);

/// The object line (with its line end) of a file that Ctrl-C left unread:
/// {"file":...,"started":false,"complete":false,"stopped":"interrupt"}.
std::string JsonNotStartedLine(std::string_view file);

/// The object line (with its line end) of a file that cannot be read: its fault's line, or null
/// when the fault is the file as a whole (line 0), and the message.
std::string JsonErrorLine(std::string_view file, int line, std::string_view message);
