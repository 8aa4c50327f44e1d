// Which cells differ between a puzzle's solutions, exactly, without listing them: a cell
// differs when some solution has it as a run and another as a gap. Starting from one solution,
// each cell still in question is asked once: is there a solution with the other value there?
// One that is found shows every cell where it differs from the first, so those need no question
// of their own; a cell with no such solution is the same in every solution, which narrows every
// later question (with the line logic that follows from it). Puzzles with millions of solutions
// take at most one question a cell. Where a question takes search, the rest are asked of a CDCL
// engine all at once (is there a solution that differs at one of them?), each solution found
// marking many.
#pragma once

#include <cstddef>
#include <vector>

#include "solver/analysis/solution_finder.h"
#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

// How the cells still in question are asked.
enum class TCellQuestions {
  // One by one while the finder answers each at once (TSolutionFinder::FindQuickly), then the
  // rest all at once: easy puzzles never pay for building the engine that asks about all.
  kAloneWhileQuick,
  kAllAtOnce,  // all at once from the start (TSolutionFinder::FindDiffering)
  kAlone,      // one by one to the end
};

struct TCellAgreement {
  // Row by row: kMayBeRun for a run in every solution, kMayBeGap for a gap in every one, and
  // kUnknown for a cell that differs between solutions.
  std::vector<TCellSet> cells;
  std::size_t differing = 0;  // cells that differ
  std::size_t questions = 0;  // solutions asked of the finder, one a cell at most
  // False when the stop signal ended the search: the cells marked as differing do differ, but
  // others may too.
  bool complete = true;
};

/// The cells that differ between the puzzle's solutions. `solutions` holds at least one
/// solution (the first is the one the others are compared with) and `known` what every
/// solution has (e.g. line logic's fixpoint). When the stop signal is raised, those found so
/// far (complete false). `asking` says how the cells are asked; a finder that cannot ask about
/// all at once is asked about each alone.
TCellAgreement FindDifferingCells(const TPuzzle& puzzle, const std::vector<TCellSet>& known,
                                  const std::vector<std::vector<TCellSet>>& solutions,
                                  TSolutionFinder& finder, const TStopSignal* stop = nullptr,
                                  TCellQuestions asking = TCellQuestions::kAloneWhileQuick);
