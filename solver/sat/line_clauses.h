// One line of the puzzle as clauses over its cells, for the CDCL engine. Only what line solving
// leaves open is encoded: cells already known are constants, and each clue number only over the
// starts that some arrangement agreeing with the known cells gives it.
#pragma once

#include <vector>

#include "solver/lines/line_solver.h"
#include "solver/values/puzzle.h"

// How a line becomes clauses.
enum class TLineEncoding {
  // A variable for each start a clue number can take, and an order ladder per number ("starts
  // at or before p") that makes the start unique and keeps the numbers in order.
  kRunStarts,
  // The line's automaton unrolled over the cells: a variable for each state it can be in after
  // each cell (a regular constraint).
  kAutomaton,
  // The order ladder alone ("number j starts at or before p", a variable for each start but
  // its last): a number covers a cell where its ladder has climbed by the cell and not yet by
  // its run's length before it; a helper variable only where two numbers may cover a cell.
  // Fewer variables and clauses than kRunStarts, the same pruning; the engine's default.
  kLadder,
};

// Where the clauses go: the engine hands out variables and takes clauses (DIMACS literals).
class TClauseSink {
 public:
  virtual ~TClauseSink() = default;
  virtual int NewVariable() = 0;
  virtual void AddClause(const std::vector<int>& literals) = 0;
};

// Which starts each clue number can take, given what is known of the line's cells.
struct TRunWindows {
  // [number] the cells where it may start, in increasing order; empty for every number when the
  // line has no arrangement at all.
  std::vector<std::vector<int>> starts;
  bool solvable = false;
};

/// The starts of each clue number that some arrangement agreeing with `cells` (the line's, first
/// to last) puts there.
TRunWindows RunWindows(const TRuns& runs, const std::vector<TCellSet>& cells);

/// Adds to `sink` clauses that hold exactly when the cells form an arrangement of `runs`
/// agreeing with `cells`. literals[i] is cell i's variable (true: a run cell), or 0 when the cell
/// is known. False, adding nothing, when the line has no such arrangement.
bool EncodeLine(const TRuns& runs, const std::vector<TCellSet>& cells,
                const std::vector<int>& literals, TLineEncoding encoding, TClauseSink& sink);
