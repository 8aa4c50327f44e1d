#include "solver/repair/open_cells.h"

#include "solver/analysis/differing_cells.h"
#include "solver/analysis/line_logic.h"
#include "solver/analysis/solution_finder.h"

std::optional<TOpenCells> FindOpenCells(const TPuzzle& puzzle, const TDesign& design,
                                        const TStopSignal* stop) {
  const TLineLogic line_logic = SolveByLineLogic(puzzle, false);
  TOpenCells open;
  open.cells = design.cells;
  open.line_logic_open = design.cells.size() - line_logic.settled;
  if (open.line_logic_open == 0) return open;
  // A second solution, if any, under what line logic settled; then the cells that differ.
  TEngineFinder finder(puzzle);
  TFoundSolutions found = finder.Find(line_logic.cells, 2, stop);
  if (found.stopped) return std::nullopt;
  if (found.solutions.size() < 2) return open;
  std::vector<std::vector<TCellSet>> solutions = {design.cells};
  for (std::vector<TCellSet>& solution : found.solutions) {
    if (solution != design.cells) solutions.push_back(std::move(solution));
  }
  std::optional<TCellAgreement> agreement =
      FindDifferingCells(puzzle, line_logic.cells, solutions, finder, stop);
  if (!agreement) return std::nullopt;
  open.cells = std::move(agreement->cells);
  open.open = agreement->differing;
  return open;
}

std::size_t LineLogicOpenCells(const TPuzzle& puzzle) {
  const TLineLogic line_logic = SolveByLineLogic(puzzle, false);
  return static_cast<std::size_t>(puzzle.width) * static_cast<std::size_t>(puzzle.height) -
         line_logic.settled;
}
