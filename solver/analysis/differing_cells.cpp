#include "solver/analysis/differing_cells.h"

#include <cassert>
#include <optional>

#include "solver/lines/line_propagation.h"

namespace {

TCellSet Other(TCellSet value) {
  return static_cast<TCellSet>(kUnknown ^ value);
}

// Marks every cell where `solution` differs from `first` as differing.
void MarkDifferences(const std::vector<TCellSet>& first, const std::vector<TCellSet>& solution,
                     std::vector<TCellSet>& agreement) {
  for (std::size_t cell = 0; cell < first.size(); ++cell) {
    if (solution[cell] != first[cell]) agreement[cell] = kUnknown;
  }
}

// Asks about every cell still in question at once: is there a solution that differs from
// `first` at one of them at least? Each one found marks every cell where it differs, and none
// settles all that are left. False when the finder cannot ask so (each cell is then asked
// alone) or the stop signal ended it (agreement.complete false).
bool AskAllAtOnce(const std::vector<TCellSet>& first, const TLinePropagation& same,
                  TSolutionFinder& finder, const TStopSignal* stop, TCellAgreement& agreement) {
  std::vector<TCellSet> from(first.size(), kUnknown);
  for (;;) {
    bool asked = false;
    for (std::size_t cell = 0; cell < first.size(); ++cell) {
      const bool open = agreement.cells[cell] != kUnknown && same.Cell(cell) == kUnknown;
      from[cell] = open ? first[cell] : kUnknown;
      asked = asked || open;
    }
    if (!asked) return true;
    ++agreement.questions;
    const std::optional<TFoundSolutions> found = finder.FindDiffering(same.Cells(), from, stop);
    if (!found) {
      --agreement.questions;
      return false;
    }
    if (found->stopped) {
      agreement.complete = false;
      return false;
    }
    if (found->solutions.empty()) return true;
    MarkDifferences(first, found->solutions.front(), agreement.cells);
  }
}

}  // namespace

TCellAgreement FindDifferingCells(const TPuzzle& puzzle, const std::vector<TCellSet>& known,
                                  const std::vector<std::vector<TCellSet>>& solutions,
                                  TSolutionFinder& finder, const TStopSignal* stop,
                                  TCellQuestions asking) {
  assert(!solutions.empty());
  const std::vector<TCellSet>& first = solutions.front();
  TCellAgreement agreement;
  agreement.cells = first;
  for (const std::vector<TCellSet>& solution : solutions)
    MarkDifferences(first, solution, agreement.cells);
  // What every solution has: `known`, and each cell found to be the same in all of them, with
  // what line logic makes of it.
  TLinePropagation same(puzzle);
  same.Load(known);
  [[maybe_unused]] const bool fits = same.Propagate();
  assert(fits);
  // Cell by cell while each question is answered at once (the probing search settles easy
  // puzzles' questions in its first turn, where building the engine for the question about all
  // would cost more), then the rest all at once.
  bool ask_all = asking != TCellQuestions::kAlone;
  std::vector<TCellSet> question;
  for (std::size_t cell = 0; cell < first.size(); ++cell) {
    if (agreement.cells[cell] == kUnknown || same.Cell(cell) != kUnknown) continue;
    question = same.Cells();
    question[cell] = Other(first[cell]);
    ++agreement.questions;
    std::optional<TFoundSolutions> quick;
    if (ask_all && asking == TCellQuestions::kAloneWhileQuick)
      quick = finder.FindQuickly(question, stop);
    if (ask_all && !quick) {
      --agreement.questions;
      if (AskAllAtOnce(first, same, finder, stop, agreement) || !agreement.complete) break;
      ask_all = false;  // this finder cannot: each cell is asked alone
      ++agreement.questions;
    }
    TFoundSolutions found = quick ? std::move(*quick) : finder.Find(question, 1, stop);
    if (found.stopped) {
      agreement.complete = false;
      break;
    }
    if (!found.solutions.empty()) {
      MarkDifferences(first, found.solutions.front(), agreement.cells);
      continue;
    }
    same.Set(cell, first[cell]);
    [[maybe_unused]] const bool still_fits = same.Propagate();
    assert(still_fits);
  }
  for (TCellSet cell : agreement.cells) agreement.differing += cell == kUnknown ? 1 : 0;
  return agreement;
}
