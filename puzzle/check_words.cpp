#include "puzzle/check_words.h"

#include <algorithm>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "puzzle/json_writer.h"
#include "puzzle/picture_ruler.h"
#include "solver/repair/design.h"
#include "solver/values/count.h"

namespace {

constexpr char kRunGlyph = '#';
constexpr char kGapGlyph = '.';
constexpr char kEitherGlyph = '?';
constexpr std::string_view kSideBySideGap = "   ";

std::string CellsOf(std::size_t count, std::size_t of) {
  return std::to_string(count) + " of " + std::to_string(of) + " cells";
}

// Cell numbers in increasing order as ranges: "1, 4-6, 9".
std::string Ranges(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t last = i;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    if (last > i) {
      text += '-';
      text += std::to_string(numbers[last]);
    }
    i = last + 1;
  }
  return text;
}

void AppendGrid(const std::vector<std::string>& rows, TSolutionListing& report) {
  for (const std::string& row : RuledPicture(rows)) report.Append(row);
}

// Two ruled pictures side by side.
void AppendSideBySide(const std::vector<std::string>& left, const std::vector<std::string>& right,
                      TSolutionListing& report) {
  const std::vector<std::string> first = RuledPicture(left);
  const std::vector<std::string> second = RuledPicture(right);
  std::size_t width = 0;
  for (const std::string& row : first) width = std::max(width, row.size());
  for (std::size_t row = 0; row < first.size(); ++row) {
    std::string line = first[row] + std::string(width - first[row].size(), ' ') +
                       std::string(kSideBySideGap) + second[row];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    report.Append(line);
  }
}

std::string Plural(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string GoalText(const TGoalCheck& goal, const TPuzzleCheck& check) {
  if (goal.Solution()) {
    return check.verdict == TVerdict::kUnique ? "goal: the one solution"
                                              : "goal: a solution, one of several";
  }
  std::string text = "goal: not a solution: ";
  if (!goal.rows_off.empty())
    text += (goal.rows_off.size() == 1 ? "row " : "rows ") + Ranges(goal.rows_off);
  if (!goal.rows_off.empty() && !goal.columns_off.empty()) text += " and ";
  if (!goal.columns_off.empty())
    text += (goal.columns_off.size() == 1 ? "column " : "columns ") + Ranges(goal.columns_off);
  const bool one = goal.rows_off.size() + goal.columns_off.size() == 1;
  return text + (one ? " does not show its clue" : " do not show their clues");
}

}  // namespace

TGoalCheck CheckGoal(const TPuzzle& puzzle, const std::vector<bool>& goal) {
  TGoalCheck check;
  for (bool run : goal) check.cells.push_back(run ? kMayBeRun : kMayBeGap);
  const TPuzzle shown = PuzzleOfDesign(TDesign{puzzle.width, puzzle.height, check.cells});
  for (std::size_t row = 0; row < shown.rows.size(); ++row) {
    if (shown.rows[row] != puzzle.rows[row]) check.rows_off.push_back(static_cast<int>(row + 1));
  }
  for (std::size_t column = 0; column < shown.columns.size(); ++column) {
    if (shown.columns[column] != puzzle.columns[column])
      check.columns_off.push_back(static_cast<int>(column + 1));
  }
  return check;
}

std::vector<std::vector<TCellSet>> ShownSolutions(const TPuzzleCheck& check,
                                                  const TGoalCheck* goal) {
  if (goal == nullptr || !goal->Solution() || check.solutions.size() < 2) return check.solutions;
  // The two solutions differ, so at least one of them differs from the goal.
  return {goal->cells, check.solutions[0] != goal->cells ? check.solutions[0] : check.solutions[1]};
}

std::string EffortText(const TPuzzleCheck& check) {
  std::string text = Plural(check.line_logic.rounds, "round") + " of line logic";
  if (check.probing) {
    text += ", then " + Plural(check.probing->probes, "probe") + " in " +
            Plural(check.probing->rounds, "round") + " of probing";
  }
  return text;
}

std::string VerdictText(const TPuzzleCheck& check) {
  if (check.unanswered == TCheckPart::kVerdict) return std::string(kNotDecided);
  if (check.verdict == TVerdict::kSeveral && check.unanswered < TCheckPart::kCount)
    return Verdict(TSearchOutcome{2, 0, TSearchEnd::kReachedMax});  // "at least 2 solutions"
  return Verdict(check.count);
}

std::string DifficultyText(TDifficulty difficulty) {
  switch (difficulty) {
    case TDifficulty::kLineLogic:
      return "line logic";
    case TDifficulty::kProbing:
      return "probing";
    case TDifficulty::kSearch:
      break;
  }
  return "search";
}

std::string StepText(const TLineStep& step) {
  std::string text = (step.column ? "column " : "row ") + std::to_string(step.line) + ": ";
  if (step.dead_end) return text + "no arrangement of its clue fits";
  if (!step.runs.empty()) text += "runs " + Ranges(step.runs);
  if (!step.runs.empty() && !step.gaps.empty()) text += "; ";
  if (!step.gaps.empty()) text += "gaps " + Ranges(step.gaps);
  return text;
}

std::vector<std::string> GridPicture(const std::vector<TCellSet>& cells, int width) {
  std::vector<std::string> rows;
  const auto row_length = static_cast<std::size_t>(width);
  for (std::size_t start = 0; start < cells.size(); start += row_length) {
    std::string row;
    row.reserve(row_length);
    for (std::size_t cell = start; cell < start + row_length; ++cell) {
      row += cells[cell] == kMayBeRun   ? kRunGlyph
             : cells[cell] == kMayBeGap ? kGapGlyph
                                        : kEitherGlyph;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void AppendCheckHeading(const TPuzzle& puzzle, TSolutionListing& report) {
  report.Append("size: " + std::to_string(puzzle.width) + " x " + std::to_string(puzzle.height));
}

void AppendCheckVerdict(const TPuzzleCheck& check, TSolutionListing& report,
                        const TGoalCheck* goal) {
  if (check.unanswered == TCheckPart::kVerdict) {
    report.Append(kVerdictUnfinished);
    return;
  }
  if (check.verdict == TVerdict::kSeveral) {
    report.Append("verdict: several solutions");  // the count comes last
  } else {
    report.Append("verdict: " + VerdictText(check));
  }
  if (goal != nullptr) report.Append(GoalText(*goal, check));
}

void AppendCheckLogic(const TPuzzleCheck& check, TSolutionListing& report) {
  if (check.unanswered == TCheckPart::kVerdict) return;
  const std::size_t cells = check.line_logic.cells.size();
  const TLineLogic& line_logic = check.line_logic;
  if (line_logic.dead_end) {
    report.Append("line logic: shows there is no solution");
  } else if (line_logic.settled == cells) {
    report.Append("line logic: solves it");
  } else {
    report.Append("line logic: settles " + CellsOf(line_logic.settled, cells));
  }
  if (check.unanswered == TCheckPart::kLogic) {
    report.Append(kProbingUnfinished);
    return;
  }
  if (check.probing) {
    if (check.probing->dead_end) {
      report.Append("probing: shows there is no solution");
    } else if (check.probing->settled == cells) {
      report.Append("probing: solves the rest");
    } else {
      report.Append("probing: settles " + CellsOf(check.probing->settled, cells));
    }
  }
  if (check.difficulty) {
    report.Append("difficulty: " + DifficultyText(*check.difficulty));
    report.Append("effort: " + EffortText(check));
  }
  if (check.trivial) {
    report.Append(
        "warning: trivially easy: each line solved on its own settles it, with no "
        "line needing another");
  }
}

void AppendCheckCells(const TPuzzle& puzzle, const TPuzzleCheck& check, TSolutionListing& report,
                      const TGoalCheck* goal) {
  if (!check.agreement) return;
  const std::size_t cells = check.line_logic.cells.size();
  if (check.agreement->complete) {
    report.Append("cells that differ between solutions: " +
                  std::to_string(check.agreement->differing) + " of " + std::to_string(cells));
    report.Append("# a run in every solution, . a gap in every solution, ? differs:");
  } else {
    report.Append(CellsUnfinishedLine(check.agreement->differing, cells));
    report.Append("? differs; # and . are the first solution's, not yet known for every one:");
  }
  AppendGrid(GridPicture(check.agreement->cells, puzzle.width), report);
  const bool goal_shown = goal != nullptr && goal->Solution();
  report.Append(goal_shown ? "the goal and a solution that differs from it, side by side:"
                           : "two solutions that differ, side by side:");
  const std::vector<std::vector<TCellSet>> shown = ShownSolutions(check, goal);
  AppendSideBySide(GridPicture(shown[0], puzzle.width), GridPicture(shown[1], puzzle.width),
                   report);
}

void AppendCheckCount(const TPuzzleCheck& check, TSolutionListing& report) {
  if (check.verdict != TVerdict::kSeveral || check.unanswered < TCheckPart::kCount) return;
  std::string text = "count: " + Verdict(check.count);
  if (check.count.end == TSearchEnd::kStopped) text += " (not finished)";
  report.Append(text);
}

void AppendCheckSteps(const TPuzzleCheck& check, bool steps, TSolutionListing& report) {
  if (steps && check.line_logic.steps.empty()) report.Append("line logic steps: none");
  if (steps && !check.line_logic.steps.empty()) {
    report.Append("line logic steps (cells numbered along the line):");
    for (std::size_t i = 0; i < check.line_logic.steps.size(); ++i)
      report.Append(std::to_string(i + 1) + ". " + StepText(check.line_logic.steps[i]));
  }
}

void AppendCheckLastPart(const TPuzzle& puzzle, const TPuzzleCheck& check, TSolutionListing& report,
                         const TGoalCheck* goal) {
  switch (check.unanswered) {
    case TCheckPart::kVerdict:
      AppendCheckVerdict(check, report, goal);
      break;
    case TCheckPart::kLogic:
      AppendCheckLogic(check, report);
      break;
    case TCheckPart::kCells:
      AppendCheckCells(puzzle, check, report, goal);
      break;
    case TCheckPart::kCount:
    case TCheckPart::kNone:
      AppendCheckCount(check, report);
      break;
  }
}

void AppendCheckReport(const TPuzzle& puzzle, const TPuzzleCheck& check, bool steps,
                       TSolutionListing& report, const TGoalCheck* goal) {
  AppendCheckHeading(puzzle, report);
  AppendCheckVerdict(check, report, goal);
  AppendCheckLogic(check, report);
  AppendCheckCells(puzzle, check, report, goal);
  AppendCheckCount(check, report);
  AppendCheckSteps(check, steps, report);
}

std::optional<TStopReason> CheckStopReason(const TPuzzleCheck& check, TStopReason stopped_by,
                                           bool counted) {
  if (check.unanswered != TCheckPart::kNone) return stopped_by;
  if (check.count.end == TSearchEnd::kReachedMax)
    return counted ? TStopReason::kMax : TStopReason::kSearchBudget;
  return std::nullopt;
}

std::string CheckJson(const TPuzzle& puzzle, std::string_view file, const TPuzzleCheck& check,
                      bool steps, std::optional<TStopReason> stopped, const TGoalCheck* goal) {
  // Keys in the order they are inserted, so that they read as the text report does.
  using json = nlohmann::ordered_json;
  const std::size_t cells = check.line_logic.cells.size();
  const auto logic = [cells](std::size_t settled, bool dead_end) {
    return json{
        {"settled", settled}, {"solves", !dead_end && settled == cells}, {"dead_end", dead_end}};
  };
  const bool decided = check.unanswered != TCheckPart::kVerdict;
  json object = {
      {"file", std::string(file)},
      {"width", puzzle.width},
      {"height", puzzle.height},
      {"verdict", decided ? json(VerdictText(check)) : json()},
      {"count", decided ? json(Decimal(check.count.found)) : json()},
      {"complete",
       check.unanswered == TCheckPart::kNone && check.count.end == TSearchEnd::kComplete},
      {"stopped", stopped ? json(StopReasonName(*stopped)) : json()},
      {"line_logic", logic(check.line_logic.settled, check.line_logic.dead_end)},
      {"probing", check.probing ? logic(check.probing->settled, check.probing->dead_end) : json()},
      {"difficulty", check.difficulty ? json(DifficultyText(*check.difficulty)) : json()},
      {"trivial", check.trivial},
  };
  object["line_logic"]["rounds"] = check.line_logic.rounds;
  if (check.probing) {
    object["probing"]["rounds"] = check.probing->rounds;
    object["probing"]["probes"] = check.probing->probes;
  }
  object["goal"] = goal == nullptr ? json()
                                   : json{{"solution", goal->Solution()},
                                          {"rows_off", goal->rows_off},
                                          {"columns_off", goal->columns_off}};
  json solutions = json::array();
  for (const std::vector<TCellSet>& solution : ShownSolutions(check, goal))
    solutions.push_back(GridPicture(solution, puzzle.width));
  object["solutions"] = solutions;
  if (check.agreement) {
    object["differing"] = check.agreement->differing;
    object["differing_complete"] = check.agreement->complete;
    object["cells"] = GridPicture(check.agreement->cells, puzzle.width);
  }
  if (steps) {
    json list = json::array();
    for (const TLineStep& step : check.line_logic.steps) {
      list.push_back(json{{"line", step.column ? "column" : "row"},
                          {"number", step.line},
                          {"runs", step.runs},
                          {"gaps", step.gaps},
                          {"dead_end", step.dead_end}});
    }
    object["steps"] = list;
  }
  // A file name may hold any bytes; JSON holds Unicode only.
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}
