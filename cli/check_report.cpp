#include "cli/check_report.h"

#include "puzzle/check_words.h"

namespace {

// Writes each part of the text report as the check tells it.
class TWrittenParts final : public TCheckProgress {
 public:
  TWrittenParts(const TPuzzle& puzzle, const TGoalCheck* goal, TFileOutput& out,
                const std::function<void()>& verdict_known)
      : puzzle_(puzzle), goal_(goal), out_(out), verdict_known_(verdict_known) {}

  void VerdictKnown(const TPuzzleCheck& check) override {
    AppendCheckVerdict(check, out_, goal_);
    out_.Flush();
    if (verdict_known_) verdict_known_();
  }
  void LogicKnown(const TPuzzleCheck& check) override {
    AppendCheckLogic(check, out_);
    out_.Flush();
  }
  void CellsKnown(const TPuzzleCheck& check) override {
    AppendCheckCells(puzzle_, check, out_, goal_);
    out_.Flush();
  }

 private:
  const TPuzzle& puzzle_;
  const TGoalCheck* goal_;
  TFileOutput& out_;
  const std::function<void()>& verdict_known_;
};

// Told nothing but the verdict: the JSON line is written at the end.
class TVerdictOnly final : public TCheckProgress {
 public:
  explicit TVerdictOnly(const std::function<void()>& verdict_known)
      : verdict_known_(verdict_known) {}
  void VerdictKnown(const TPuzzleCheck&) override {
    if (verdict_known_) verdict_known_();
  }

 private:
  const std::function<void()>& verdict_known_;
};

}  // namespace

TPuzzleCheck WriteCheckParts(const TPuzzle& puzzle, const TCheckRequest& request, TFileOutput& out,
                             const TStopSignal* stop, const std::function<void()>& verdict_known) {
  if (request.json) {
    TVerdictOnly told(verdict_known);
    return CheckPuzzle(puzzle, request.steps, stop, &told, request.counted);
  }
  AppendCheckHeading(puzzle, out);
  out.Flush();
  const TGoalCheck* goal = request.goal ? &*request.goal : nullptr;
  TWrittenParts told(puzzle, goal, out, verdict_known);
  TPuzzleCheck check = CheckPuzzle(puzzle, request.steps, stop, &told, request.counted);
  AppendCheckLastPart(puzzle, check, out, goal);
  return check;
}

void WriteCheckEnd(const TPuzzle& puzzle, std::string_view file, const TPuzzleCheck& check,
                   const TCheckRequest& request, TStopReason stopped_by, std::string_view seconds,
                   TFileOutput& out) {
  if (request.json) {
    out.Append(CheckJson(puzzle, file, check, request.steps,
                         CheckStopReason(check, stopped_by, request.counted.has_value()),
                         request.goal ? &*request.goal : nullptr));
    return;
  }
  if (check.unanswered != TCheckPart::kNone) out.Append(CheckStoppedLine(stopped_by, seconds));
  AppendCheckSteps(check, request.steps, out);
}
