#include "solver/repair/greedy_fix.h"

#include "solver/repair/open_cells.h"

std::optional<TGreedyFix> GreedyFix(const TDesign& design, std::size_t most_changes,
                                    const TStopSignal* stop) {
  TGreedyFix fix;
  TDesign current = design;
  TPuzzle puzzle = PuzzleOfDesign(current);
  std::optional<TOpenCells> open = FindOpenCells(puzzle, current, stop);
  if (!open) return std::nullopt;
  while (open->open > 0 && fix.changes.size() < most_changes) {
    std::optional<TOpenCells> best;
    std::size_t best_cell = 0;
    for (std::size_t cell = 0; cell < open->cells.size(); ++cell) {
      if (open->cells[cell] != kUnknown) continue;
      FlipCell(current, cell);
      UpdateClues(puzzle, current, cell);
      std::optional<TOpenCells> after = FindOpenCells(puzzle, current, stop);
      FlipCell(current, cell);
      UpdateClues(puzzle, current, cell);
      if (!after) return std::nullopt;
      if (!best || after->open < best->open) {
        best = std::move(after);
        best_cell = cell;
      }
    }
    FlipCell(current, best_cell);
    UpdateClues(puzzle, current, best_cell);
    fix.changes.push_back(best_cell);
    open = std::move(best);
  }
  fix.unique = open->open == 0;
  return fix;
}
