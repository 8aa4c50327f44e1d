#include "solver/analysis/line_logic.h"

#include <cstdint>

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// The puzzle's lines as one list: rows 0..height-1, then the columns.
class TLines {
 public:
  explicit TLines(const TPuzzle& puzzle) : puzzle_(puzzle) {}

  int Count() const { return puzzle_.height + puzzle_.width; }
  bool IsColumn(int line) const { return line >= puzzle_.height; }
  int Number(int line) const { return IsColumn(line) ? line - puzzle_.height + 1 : line + 1; }
  int Length(int line) const { return IsColumn(line) ? puzzle_.height : puzzle_.width; }
  const TRuns& Runs(int line) const {
    return IsColumn(line) ? puzzle_.columns[U(line - puzzle_.height)] : puzzle_.rows[U(line)];
  }
  // The grid cell (row by row) of the line's cell i (from 0).
  std::size_t Cell(int line, int i) const {
    return IsColumn(line) ? U(i * puzzle_.width + (line - puzzle_.height))
                          : U(line * puzzle_.width + i);
  }
  // The line that crosses `line` at its cell i.
  int Crossing(int line, int i) const { return IsColumn(line) ? i : puzzle_.height + i; }

 private:
  const TPuzzle& puzzle_;
};

}  // namespace

std::size_t KnownCells(const std::vector<TCellSet>& cells) {
  std::size_t known = 0;
  for (TCellSet cell : cells) known += cell == kMayBeRun || cell == kMayBeGap ? 1 : 0;
  return known;
}

TLineLogic SolveByLineLogic(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                            bool keep_steps) {
  const TLines lines(puzzle);
  TLineLogic logic;
  logic.cells = cells;
  std::vector<int> queue;
  std::vector<uint8_t> queued(U(lines.Count()), 1);
  for (int line = 0; line < lines.Count(); ++line) queue.push_back(line);
  TLineSolver solver;
  std::vector<TCellSet> before;
  std::vector<TCellSet> after;
  std::size_t round_end = 0;  // where the queue's current round ends
  for (std::size_t next = 0; next < queue.size(); ++next) {
    if (next == round_end) {
      ++logic.rounds;
      round_end = queue.size();
    }
    const int line = queue[next];
    queued[U(line)] = 0;
    const int length = lines.Length(line);
    before.resize(U(length));
    for (int i = 0; i < length; ++i) before[U(i)] = logic.cells[lines.Cell(line, i)];
    after = before;
    TLineStep step{lines.IsColumn(line), lines.Number(line), {}, {}, false};
    if (!solver.Solve(lines.Runs(line), after)) {
      logic.dead_end = true;
      step.dead_end = true;
      if (keep_steps) logic.steps.push_back(std::move(step));
      break;
    }
    for (int i = 0; i < length; ++i) {
      if (after[U(i)] == before[U(i)]) continue;
      logic.cells[lines.Cell(line, i)] = after[U(i)];
      // Only a cell that became known changes: the solver never leaves one half narrowed.
      (after[U(i)] == kMayBeRun ? step.runs : step.gaps).push_back(i + 1);
      const int crossing = lines.Crossing(line, i);
      if (!queued[U(crossing)]) {
        queued[U(crossing)] = 1;
        queue.push_back(crossing);
      }
    }
    if (keep_steps && (!step.runs.empty() || !step.gaps.empty()))
      logic.steps.push_back(std::move(step));
  }
  logic.settled = KnownCells(logic.cells);
  return logic;
}

bool SolvedLineByLine(const TPuzzle& puzzle) {
  const TLines lines(puzzle);
  std::vector<TCellSet> known(U(puzzle.width) * U(puzzle.height), kUnknown);
  TLineSolver solver;
  std::vector<TCellSet> cells;
  for (int line = 0; line < lines.Count(); ++line) {
    cells.assign(U(lines.Length(line)), kUnknown);
    if (!solver.Solve(lines.Runs(line), cells)) return false;
    for (int i = 0; i < lines.Length(line); ++i) {
      if (cells[U(i)] != kUnknown) known[lines.Cell(line, i)] = cells[U(i)];
    }
  }
  return KnownCells(known) == known.size();
}

TLineLogic SolveByLineLogic(const TPuzzle& puzzle, bool keep_steps) {
  return SolveByLineLogic(
      puzzle, std::vector<TCellSet>(U(puzzle.width) * U(puzzle.height), kUnknown), keep_steps);
}
