#include "puzzle/formats/non_writer.h"

namespace {

std::string ClueLine(const TRuns& runs) {
  if (runs.empty()) return "0";
  std::string line;
  for (int run : runs) {
    if (!line.empty()) line += ',';
    line += std::to_string(run);
  }
  return line;
}

}  // namespace

std::vector<std::string> NonLines(const TPuzzle& puzzle, const std::vector<std::string>& notes) {
  std::vector<std::string> lines = notes;
  for (std::string line : {"width " + std::to_string(puzzle.width),
                           "height " + std::to_string(puzzle.height), std::string("rows")})
    lines.push_back(std::move(line));
  for (const TRuns& row : puzzle.rows) lines.push_back(ClueLine(row));
  lines.emplace_back("columns");
  for (const TRuns& column : puzzle.columns) lines.push_back(ClueLine(column));
  return lines;
}
