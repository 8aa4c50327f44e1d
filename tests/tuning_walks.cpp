/*
 * Builds a fixed set of seeded puzzles, walks each one within a step budget, and carries the
 * results through a text form so that another process can use them. Puzzles and walks are matched
 * by position, so all the functions keep the order of TuningPuzzles. The reader takes widths,
 * heights and names from the puzzles, not from the text, and so needs the same list the writer
 * had.
 */
#include "tuning_walks.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

#include "reference/seeded_puzzles.h"

namespace {

// Rows the walk may place before it gives a puzzle up: the puzzles it finishes within this are
// the ones the tuning tests compare.
constexpr int64_t kWalkStepBudget = 200000;

}  // namespace

// Twelve shapes with four seeds each give 48 puzzles.
std::vector<TTuningPuzzle> TuningPuzzles() {
  struct TShape {
    int width;
    int height;
    int density_percent;
    bool mixed;
    int window_side = 0;  // windows in a grid of run cells (SeededWindowsGrid); 0: none
  };
  // Lines past 63 cells take two words, past 127 cells the byte tables. The windows' solutions
  // often fall apart into parts, counted apart.
  const TShape shapes[] = {{7, 9, 50, false},   {12, 8, 35, false},  {15, 15, 50, false},
                           {20, 20, 60, false}, {16, 16, 40, false}, {11, 13, 45, true},
                           {3, 90, 70, false},  {100, 3, 90, false}, {2, 140, 75, false},
                           {150, 2, 90, true},  {10, 10, 30, false}, {14, 14, 40, false, 3}};
  std::vector<TTuningPuzzle> puzzles;
  for (const TShape& shape : shapes) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      // ReadWalks compares this name with a line of the file, so it must stay free of line breaks
      // and come out the same in each process.
      const std::string name = ShapeName(shape.width, shape.height) +
                               (shape.window_side > 0 ? " windows" : "") + " seed " +
                               std::to_string(seed);
      // Windows are tested first, so a shape with a window side ignores its mixed flag.
      if (shape.window_side > 0) {
        puzzles.push_back({name, SeededWindowsPuzzle(shape.width, shape.height, shape.window_side,
                                                     seed, shape.density_percent)});
        continue;
      }
      puzzles.push_back(
          {name, shape.mixed
                     ? SeededMixedPuzzle(shape.width, shape.height, seed, shape.density_percent)
                     : SeededGridPuzzle(shape.width, shape.height, seed, shape.density_percent)});
    }
  }
  return puzzles;
}

// Unfinished walks are kept as well; dropping one would shift the later walks onto the wrong
// puzzles.
std::vector<TWalkListing> WalkTuningPuzzles(const std::vector<TTuningPuzzle>& puzzles) {
  std::vector<TWalkListing> walks;
  for (const TTuningPuzzle& puzzle : puzzles)
    walks.push_back(WalkListing(puzzle.puzzle, kWalkStepBudget));
  return walks;
}

// Needs a walk for each puzzle, since walks is indexed by the puzzle's position.
void WriteWalks(const std::vector<TTuningPuzzle>& puzzles, const std::vector<TWalkListing>& walks,
                std::ostream& out) {
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    out << puzzles[i].name << '\n';
    if (!walks[i].finished) {
      out << "unfinished\n";
      continue;
    }
    // The number tells the reader where the grids end, as nothing separates them. A 7 by 9 puzzle
    // with two solutions takes 2 + 2 * 9 = 20 lines. "finished 0" means no solution, which differs
    // from "unfinished".
    out << "finished " << walks[i].grids.size() << '\n';
    for (const TGrid& grid : walks[i].grids) {
      for (int row = 1; row <= grid.Height(); ++row) {
        for (int column = 1; column <= grid.Width(); ++column)
          out << (grid.IsRun(row, column) ? '#' : '.');
        out << '\n';
      }
    }
  }
}

std::optional<std::vector<TWalkListing>> ReadWalks(const std::vector<TTuningPuzzle>& puzzles,
                                                   std::istream& in) {
  std::vector<TWalkListing> walks;
  std::string line;
  for (const TTuningPuzzle& puzzle : puzzles) {
    // A differing name means the text was written for another list of puzzles, so reading stops
    // before any grid is matched to the wrong one.
    if (!std::getline(in, line) || line != puzzle.name || !std::getline(in, line))
      return std::nullopt;
    TWalkListing walk;
    if (line == "unfinished") {
      // The other path leaves this flag at TWalkListing's default.
      walk.finished = false;
      walks.push_back(std::move(walk));
      continue;
    }
    const std::string finished = "finished ";
    if (!line.starts_with(finished)) return std::nullopt;
    std::size_t count = 0;
    const char* end = line.data() + line.size();
    // The number must reach the end of the line, so "finished 12x" is refused.
    if (std::from_chars(line.data() + finished.size(), end, count).ptr != end) return std::nullopt;
    const int width = puzzle.puzzle.width;
    const int height = puzzle.puzzle.height;
    for (std::size_t i = 0; i < count; ++i) {
      TGrid grid(width, height);
      for (int row = 1; row <= height; ++row) {
        // Catches text that ends early and rows of another width before the cells are indexed.
        if (!std::getline(in, line) || line.size() != static_cast<std::size_t>(width))
          return std::nullopt;
        for (int column = 1; column <= width; ++column) {
          const char cell = line[static_cast<std::size_t>(column - 1)];
          if (cell != '#' && cell != '.') return std::nullopt;
          grid.SetRun(row, column, cell == '#');
        }
      }
      walk.grids.push_back(std::move(grid));
    }
    walks.push_back(std::move(walk));
  }
  // Lines left after the last puzzle mean the text holds more than this list, so it is refused
  // too.
  if (std::getline(in, line)) return std::nullopt;
  return walks;
}
