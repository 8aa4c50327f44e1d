#include "solver/analysis/probing.h"

#include "solver/analysis/line_logic.h"
#include "solver/lines/line_propagation.h"

namespace {

TCellSet Other(TCellSet value) {
  return static_cast<TCellSet>(kUnknown ^ value);
}

}  // namespace

std::optional<TProbing> ProbeToFixpoint(const TPuzzle& puzzle, const std::vector<TCellSet>& cells,
                                        const TStopSignal* stop) {
  TLinePropagation grid(puzzle);
  grid.Load(cells);
  TProbing probing;
  probing.dead_end = !grid.Propagate();
  for (bool settled = !probing.dead_end; settled;) {
    settled = false;
    ++probing.rounds;
    for (std::size_t cell = 0; cell < grid.CellCount() && !probing.dead_end; ++cell) {
      if (grid.Cell(cell) != kUnknown) continue;
      if (stop != nullptr && stop->Requested()) return std::nullopt;
      for (TCellSet value : {kMayBeRun, kMayBeGap}) {
        const std::size_t mark = grid.Mark();
        grid.Set(cell, value);
        ++probing.probes;
        const bool fits = grid.Propagate();
        grid.Undo(mark);
        if (fits) continue;
        // The value leads line logic to a dead end: the cell is the other one.
        grid.Set(cell, Other(value));
        probing.dead_end = !grid.Propagate();
        settled = true;
        break;
      }
    }
  }
  probing.cells = grid.Cells();
  probing.settled = KnownCells(probing.cells);
  return probing;
}
