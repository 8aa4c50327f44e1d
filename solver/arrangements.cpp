#include "solver/arrangements.h"

TRunMask RunMask(const TLine& line) {
  TRunMask mask = 0;
  for (int i = 1; i <= kLineLength; ++i) {
    if (line.Cells[i] == RunCell) mask |= 1u << (i - 1);
  }
  return mask;
}

std::vector<TLine> WalkArrangements(const TClue& clue) {
  std::vector<TLine> lines;
  for (TLine line = NextArrangement(clue, TLine{}); line.Code != CodeExhausted;
       line = NextArrangement(clue, line)) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<TRunMask> MatchingLines(const TClue& clue) {
  std::vector<TRunMask> masks;
  for (int32_t code = 0; code <= static_cast<int32_t>(kFullLine); ++code) {
    TLine line = LineFromCode(code);
    if (LineMatches(clue, line)) masks.push_back(RunMask(line));
  }
  return masks;
}
