// The listing's words: how solutions, totals and early stops read in the window, the command
// line and the page alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/listing.h"
#include "solver/search/solve.h"

/// "找到方案" followed by the solution's number.
std::string SolutionHeader(const TCount& number);

/// Row `row` of the grid (from 1) as "空" (run cell) and "雷" (any other cell), cell 1 first.
std::string GridRow(const TGrid& grid, int row);

/// "另有" M "种方案未列出": how many solutions a bounded listing left out.
std::string UnlistedLine(const TCount& unlisted);

/// "注意，本次共有" N "种方案": the line that ends a listing of more than one solution.
std::string ClosingLine(const TCount& total);

/// "已达上限" N "种方案，停止查找": the search stopped at the most it was asked for, so no
/// total is known; there may be more solutions.
std::string StoppedAtMaxLine(const TCount& max);

// The words and glyphs a listing is written in: each line of a listing comes from one of them.
struct TListingWords {
  std::string_view run_glyph;  // a cell of a run
  std::string_view gap_glyph;  // any other cell
  std::string (*header)(const TCount& number);
  std::string (*unlisted)(const TCount& unlisted);
  std::string (*closing)(const TCount& total);
  std::string (*stopped_at_max)(const TCount& max);
};

/// The window's words, above: "找到方案N", "空" and "雷"...
extern const TListingWords kListingWords;

// Writes each solution it takes as its header and rows, numbered on from first_number. A long
// listing is millions of solutions in order, so the writer keeps the last solution's text and
// writes again only the rows that changed, each from the texts of its eight-cell pieces, made
// once; a header that is words and then the number counts up in its own digits; and a solution
// goes to the listing as one text.
class TListingWriter final : public TSolutionSink {
 public:
  explicit TListingWriter(TSolutionListing& listing, TCount first_number = 1,
                          const TListingWords& words = kListingWords);

  bool Take(const TGrid& grid) override;

 private:
  void NextHeader();

  TSolutionListing& listing_;
  const TListingWords& words_;
  TCount number_;                    // the next solution's number
  std::string header_;               // the next solution's header
  std::size_t digits_at_ = 0;        // where its number begins, when it counts up in place
  bool counts_in_place_ = false;     // the header is words and then the number in decimal
  std::size_t glyph_bytes_ = 0;      // of each glyph, when both glyphs are as long
  std::vector<char> pieces_;         // [index][cell][byte]: the texts of eight-cell pieces
  std::string text_;                 // the last solution's lines, each followed by "\n"
  std::vector<uint8_t> last_cells_;  // the last solution's cells, row by row
};

/// Lists the puzzle's solutions within the limits, then what the search leaves to say: how
/// many the limit left out, the closing line when the total is known and above one, or the line
/// that the search stopped at its maximum. A stopped or refused search ends the listing where
/// it was. Expects IsSolvable(puzzle).
TSearchOutcome ListPuzzle(const TPuzzle& puzzle, TSolutionListing& listing,
                          const TSearchLimits& limits, const TStopSignal* stop = nullptr,
                          const TListingWords& words = kListingWords);

/// The lines that end a listing after the search's outcome (see ListPuzzle).
void AppendListingEnd(TSolutionListing& listing, const TSearchOutcome& outcome,
                      const TListingWords& words = kListingWords);
