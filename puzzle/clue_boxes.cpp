#include "puzzle/clue_boxes.h"

#include <cstddef>

std::variant<TPuzzle, TClueRefusal> ReadClueBoxes(const TClueTexts& texts) {
  TPuzzle puzzle{kBoxSide, kBoxSide, {}, {}};
  for (int box = 1; box <= kClueBoxes; ++box) {
    const std::string& text = texts[static_cast<std::size_t>(box - 1)];
    TRuns runs = RunsOfText(text);
    if (auto fault = ClueFault(BoxIsRow(box), LineOfBox(box), text, CountNumbers(text),
                               CellsNeeded(runs), kBoxSide, kMostNumbersAtTen))
      return TClueRefusal{box, *fault};
    (BoxIsRow(box) ? puzzle.rows : puzzle.columns).push_back(std::move(runs));
  }
  return puzzle;
}
