#include "puzzle/clue_sheet_svg.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kCell = 24;       // user units a cell; the document maps 4 of them to a millimetre
constexpr int kFont = 14;       // clue numbers
constexpr int kTitleFont = 20;  // the title
constexpr int kMargin = 12;

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        // Control bytes have no place in XML 1.0: each is shown as a space.
        escaped += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
    }
  }
  return escaped;
}

std::size_t LongestClue(const std::vector<TRuns>& clues) {
  std::size_t longest = 1;  // an empty clue is written "0"
  for (const TRuns& runs : clues) longest = std::max(longest, runs.size());
  return longest;
}

std::string Number(int x, int y, int value) {
  return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">" +
         std::to_string(value) + "</text>\n";
}

std::string Line(int x1, int y1, int x2, int y2, bool heavy) {
  return "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" +
         std::to_string(x2) + "\" y2=\"" + std::to_string(y2) + "\" stroke-width=\"" +
         (heavy ? "2" : "0.5") + "\"/>\n";
}

}  // namespace

std::string ClueSheetSvg(const TPuzzle& puzzle, std::string_view title) {
  const int title_height = title.empty() ? 0 : kTitleFont * 2;
  const int left = kMargin + static_cast<int>(LongestClue(puzzle.rows)) * kCell;
  const int top = kMargin + title_height + static_cast<int>(LongestClue(puzzle.columns)) * kCell;
  const int width = left + puzzle.width * kCell + kMargin;
  const int height = top + puzzle.height * kCell + kMargin;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width / 4) +
         "mm\" height=\"" + std::to_string(height / 4) + "mm\" viewBox=\"0 0 " +
         std::to_string(width) + " " + std::to_string(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  if (!title.empty()) {
    svg += "<title>" + Escaped(title) + "</title>\n";
    svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" +
           std::to_string(kMargin + kTitleFont) + "\" font-family=\"sans-serif\" font-size=\"" +
           std::to_string(kTitleFont) + "\">" + Escaped(title) + "</text>\n";
  }
  // Row clues end beside the grid, column clues just above it, each number centred in a cell.
  svg += "<g font-family=\"sans-serif\" font-size=\"" + std::to_string(kFont) +
         "\" text-anchor=\"middle\" dominant-baseline=\"central\">\n";
  for (int row = 0; row < puzzle.height; ++row) {
    const TRuns& runs = puzzle.rows[static_cast<std::size_t>(row)];
    const TRuns shown = runs.empty() ? TRuns{0} : runs;
    const int y = top + row * kCell + kCell / 2;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const int x = left - static_cast<int>(shown.size() - k) * kCell + kCell / 2;
      svg += Number(x, y, shown[k]);
    }
  }
  for (int column = 0; column < puzzle.width; ++column) {
    const TRuns& runs = puzzle.columns[static_cast<std::size_t>(column)];
    const TRuns shown = runs.empty() ? TRuns{0} : runs;
    const int x = left + column * kCell + kCell / 2;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const int y = top - static_cast<int>(shown.size() - k) * kCell + kCell / 2;
      svg += Number(x, y, shown[k]);
    }
  }
  svg += "</g>\n<g stroke=\"black\" stroke-linecap=\"square\">\n";
  for (int row = 0; row <= puzzle.height; ++row) {
    const bool heavy = row % 5 == 0 || row == puzzle.height;
    svg += Line(left, top + row * kCell, left + puzzle.width * kCell, top + row * kCell, heavy);
  }
  for (int column = 0; column <= puzzle.width; ++column) {
    const bool heavy = column % 5 == 0 || column == puzzle.width;
    svg +=
        Line(left + column * kCell, top, left + column * kCell, top + puzzle.height * kCell, heavy);
  }
  svg += "</g>\n</svg>\n";
  return svg;
}
