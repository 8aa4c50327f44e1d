#include "reference/plain_line_logic.h"

#include <cstddef>
#include <optional>

#include "reference/line_arrangements.h"

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// The grid cell of cell i (from 0) of line `line`: rows first, then columns.
std::size_t CellOf(const TPuzzle& puzzle, int line, int i) {
  return line < puzzle.height ? U(line * puzzle.width + i)
                              : U(i * puzzle.width + (line - puzzle.height));
}

// Solves one line: false when no arrangement agrees with its known cells.
bool SolveLine(const TPuzzle& puzzle, int line, std::vector<TPlainCell>& cells, bool& changed) {
  const bool row = line < puzzle.height;
  const int length = row ? puzzle.width : puzzle.height;
  const TRuns& runs = row ? puzzle.rows[U(line)] : puzzle.columns[U(line - puzzle.height)];
  // Per cell: whether some agreeing arrangement has a run there, and a gap.
  std::vector<bool> some_run(U(length), false);
  std::vector<bool> some_gap(U(length), false);
  bool any = false;
  for (const TLineCells& arrangement : LineArrangements(runs, length)) {
    bool agrees = true;
    for (int i = 0; i < length && agrees; ++i) {
      const TPlainCell cell = cells[CellOf(puzzle, line, i)];
      if (cell == TPlainCell::kRun && !arrangement[U(i)]) agrees = false;
      if (cell == TPlainCell::kGap && arrangement[U(i)]) agrees = false;
    }
    if (!agrees) continue;
    any = true;
    for (int i = 0; i < length; ++i) (arrangement[U(i)] ? some_run : some_gap)[U(i)] = true;
  }
  if (!any) return false;
  for (int i = 0; i < length; ++i) {
    TPlainCell& cell = cells[CellOf(puzzle, line, i)];
    if (cell != TPlainCell::kOpen || (some_run[U(i)] && some_gap[U(i)])) continue;
    cell = some_run[U(i)] ? TPlainCell::kRun : TPlainCell::kGap;
    changed = true;
  }
  return true;
}

}  // namespace

TPlainLogic PlainLineLogic(const TPuzzle& puzzle, std::vector<TPlainCell> cells) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int line = 0; line < puzzle.height + puzzle.width; ++line) {
      if (!SolveLine(puzzle, line, cells, changed)) return {std::move(cells), true};
    }
  }
  return {std::move(cells), false};
}

TPlainLogic PlainLineLogic(const TPuzzle& puzzle) {
  return PlainLineLogic(
      puzzle, std::vector<TPlainCell>(U(puzzle.width * puzzle.height), TPlainCell::kOpen));
}

TPlainLogic PlainProbing(const TPuzzle& puzzle, std::vector<TPlainCell> cells) {
  TPlainLogic logic = PlainLineLogic(puzzle, std::move(cells));
  for (bool changed = !logic.dead_end; changed;) {
    changed = false;
    for (std::size_t cell = 0; cell < logic.cells.size(); ++cell) {
      if (logic.cells[cell] != TPlainCell::kOpen) continue;
      for (TPlainCell value : {TPlainCell::kRun, TPlainCell::kGap}) {
        std::vector<TPlainCell> tried = logic.cells;
        tried[cell] = value;
        if (!PlainLineLogic(puzzle, tried).dead_end) continue;
        logic.cells[cell] = value == TPlainCell::kRun ? TPlainCell::kGap : TPlainCell::kRun;
        logic = PlainLineLogic(puzzle, std::move(logic.cells));
        if (logic.dead_end) return logic;
        changed = true;
        break;
      }
    }
  }
  return logic;
}
