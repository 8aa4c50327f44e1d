#include "puzzle/json_writer.h"

#include <nlohmann/json.hpp>

#include "puzzle/answer_words.h"

namespace {

std::string Solutions(const TCount& count) {
  return Decimal(count) + (count == 1 ? " solution" : " solutions");
}

}  // namespace

std::string Verdict(const TSearchOutcome& outcome) {
  switch (outcome.end) {
    case TSearchEnd::kComplete:
      if (outcome.found == 0) return "no solution";
      if (outcome.found == 1) return "unique";
      return Solutions(outcome.found);
    case TSearchEnd::kReachedMax:
    case TSearchEnd::kStopped:
    case TSearchEnd::kSinkRefused:
      break;
  }
  if (outcome.found == 0) return std::string(kNotDecided);
  return "at least " + Solutions(outcome.found);
}

std::string JsonString(std::string_view text) {
  // A file name may hold any bytes; JSON holds Unicode only.
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TJsonWriter::TJsonWriter(TTextOutput& out, std::string_view file, const TPuzzle& puzzle,
                         bool list_solutions)
    : out_(out), list_solutions_(list_solutions) {
  text_ = "{\"file\":" + JsonString(file) + ",\"width\":" + std::to_string(puzzle.width) +
          ",\"height\":" + std::to_string(puzzle.height);
  if (list_solutions_) text_ += ",\"solutions\":[";
  out_.Write(text_);
}

bool TJsonWriter::Take(const TGrid& grid) {
  // One buffer for every solution: a long listing writes millions of them.
  text_.assign(first_ ? "[" : ",[");
  first_ = false;
  for (int r = 1; r <= grid.Height(); ++r) {
    text_ += r == 1 ? "\"" : ",\"";
    for (int c = 1; c <= grid.Width(); ++c) text_ += grid.IsRun(r, c) ? '#' : '.';
    text_ += '"';
  }
  text_ += ']';
  out_.Write(text_);
  return out_.Accepting();
}

void TJsonWriter::Finish(const TSearchOutcome& outcome, TStopReason stopped_by) {
  text_ = list_solutions_ ? "]," : ",";
  text_ += "\"count\":\"" + Decimal(outcome.found) + "\",\"complete\":";
  text_ += outcome.end == TSearchEnd::kComplete ? "true" : "false";
  text_ += ",\"verdict\":\"" + Verdict(outcome) + "\",\"stopped\":";
  const std::optional<TStopReason> stopped = StopReasonOf(outcome, stopped_by);
  if (stopped) {
    text_ += '"';
    text_ += StopReasonName(*stopped);
    text_ += '"';
  } else {
    text_ += "null";
  }
  text_ += "}\n";
  out_.Write(text_);
}

std::optional<TStopReason> StopReasonOf(const TSearchOutcome& outcome, TStopReason stopped_by) {
  if (outcome.end == TSearchEnd::kComplete) return std::nullopt;
  if (outcome.end == TSearchEnd::kReachedMax) return TStopReason::kMax;
  return stopped_by;
}

std::string JsonErrorLine(std::string_view file, int line, std::string_view message) {
  std::string text = "{\"file\":";
  text += JsonString(file);
  text += ",\"error\":{\"line\":";
  text += line > 0 ? std::to_string(line) : std::string("null");
  text += ",\"message\":";
  text += JsonString(message);
  text += "}}\n";
  return text;
}

std::string JsonNotStartedLine(std::string_view file) {
  std::string text = "{\"file\":";
  text += JsonString(file);
  text += ",\"started\":false,\"complete\":false,\"stopped\":\"";
  text += StopReasonName(TStopReason::kInterrupt);
  text += "\"}\n";
  return text;
}
