// Suggested fixes against the plain greedy repair, on loose designs: seeded random pictures
// from 12 x 12 to 25 x 25, rings of those sizes, and the first solution of each puzzle file given
// (e.g. bench/puzzles/sizes/rings-*.non). For each, the seconds and the cells changed by the beam
// (SuggestFixes: its fewest changes, and the changes of its line logic suggestion) and by the
// greedy repair (GreedyFix), run one after the other in this process. Not a test: the figures
// depend on the machine.
//
//   build/bench/repair_benchmark [--designs N] [--beam N] [--exact-open N] [--exact-others N]
//                                [--exact-near N] [FILE]...
// (N seeded pictures a size, 3 unless given; the others tune the beam, TRepairBudget.)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "puzzle/formats/file_reading.h"
#include "reference/seeded_puzzles.h"
#include "solver/analysis/solution_finder.h"
#include "solver/repair/greedy_fix.h"
#include "solver/repair/open_cells.h"
#include "solver/repair/suggest_fixes.h"

namespace {

struct TNamedDesign {
  std::string name;
  TDesign design;
};

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TDesign DesignOfGrid(const TGrid& grid) {
  TDesign design{grid.Width(), grid.Height(), {}};
  for (int r = 1; r <= grid.Height(); ++r) {
    for (int c = 1; c <= grid.Width(); ++c)
      design.cells.push_back(grid.IsRun(r, c) ? kMayBeRun : kMayBeGap);
  }
  return design;
}

bool Loose(const TDesign& design) {
  std::optional<TOpenCells> open = FindOpenCells(PuzzleOfDesign(design), design, nullptr);
  return open && open->open > 0;
}

// Seeded pictures whose clues have several solutions, `count` of each size.
std::vector<TNamedDesign> SeededDesigns(int count) {
  std::vector<TNamedDesign> designs;
  for (int side : {12, 15, 20, 25}) {
    int found = 0;
    for (uint64_t seed = 1; found < count; ++seed) {
      TDesign design = DesignOfGrid(SeededGrid(side, side, seed, 50));
      if (!Loose(design)) continue;
      designs.push_back({"random " + std::to_string(side) + "x" + std::to_string(side) + " seed " +
                             std::to_string(seed),
                         std::move(design)});
      ++found;
    }
  }
  return designs;
}

// Concentric rings around the centre, two cells wide and two apart (as
// bench/puzzles/generate.py draws rings-N): loose wherever a ring's arc can slide.
TDesign Rings(int side) {
  TDesign design{side, side, {}};
  const double centre = (side - 1) / 2.0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const auto radius = static_cast<int>(std::hypot(x - centre, y - centre));
      design.cells.push_back(radius % 4 < 2 ? kMayBeRun : kMayBeGap);
    }
  }
  return design;
}

// The first solution of the puzzle in the file, when it has several.
std::optional<TNamedDesign> FileDesign(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  auto read = ReadPuzzleFile(bytes.str(), path);
  if (!std::holds_alternative<TPuzzle>(read)) {
    std::fprintf(stderr, "%s: cannot read it\n", path.c_str());
    return std::nullopt;
  }
  const TPuzzle& puzzle = std::get<TPuzzle>(read);
  TEngineFinder finder(puzzle);
  const std::vector<TCellSet> open(
      static_cast<std::size_t>(puzzle.width) * static_cast<std::size_t>(puzzle.height), kUnknown);
  TFoundSolutions found = finder.Find(open, 1, nullptr);
  if (found.solutions.empty()) return std::nullopt;
  TDesign design{puzzle.width, puzzle.height, std::move(found.solutions.front())};
  if (!Loose(design)) return std::nullopt;
  return TNamedDesign{path, std::move(design)};
}

constexpr std::size_t kNone = SIZE_MAX;  // no such fix found

std::string Changes(std::size_t changes) {
  return changes == kNone ? "-" : std::to_string(changes);
}

}  // namespace

int main(int argc, char** argv) {
  int first_file = 1;
  int seeded = 3;
  TRepairBudget budget;
  // Options before the files: --designs N, and the beam's budget (--beam, --exact-open,
  // --exact-others, --exact-near) to tune it.
  while (first_file + 1 < argc && std::string(argv[first_file]).starts_with("--")) {
    const std::string option = argv[first_file];
    const auto value = static_cast<std::size_t>(std::max(0, std::atoi(argv[first_file + 1])));
    if (option == "--designs") seeded = static_cast<int>(value);
    if (option == "--beam") budget.beam = value;
    if (option == "--exact-open") budget.exact_open = value;
    if (option == "--exact-near") budget.exact_near = value;
    if (option == "--exact-others") budget.exact_open_others = value;
    first_file += 2;
  }
  std::vector<TNamedDesign> designs = SeededDesigns(seeded);
  for (int side : {12, 16, 20, 25}) {
    TDesign rings = Rings(side);
    if (Loose(rings)) designs.push_back({"rings " + std::to_string(side), std::move(rings)});
  }
  for (int i = first_file; i < argc; ++i) {
    if (std::optional<TNamedDesign> design = FileDesign(argv[i])) designs.push_back(*design);
  }
  std::printf("%-44s %6s %7s %7s %8s | %7s %8s %7s\n", "design", "?", "beam", "line", "seconds",
              "greedy", "seconds", "ratio");
  double beam_total = 0;
  double greedy_total = 0;
  int fewer = 0;  // designs where the beam changes fewer cells than the greedy repair, and more
  int more = 0;
  for (const TNamedDesign& named : designs) {
    std::optional<TRepair> repair;
    const double beam_seconds = Seconds([&] { repair = SuggestFixes(named.design, budget); });
    std::optional<TGreedyFix> greedy;
    const double greedy_seconds = Seconds([&] { greedy = GreedyFix(named.design, 8); });
    std::size_t fewest = kNone;
    std::size_t line_logic = kNone;
    for (const TSuggestion& suggestion : repair->suggestions) {
      if (suggestion.Unique() && fewest == kNone) fewest = suggestion.changes.size();
      if (suggestion.LineLogic() && line_logic == kNone) line_logic = suggestion.changes.size();
    }
    const std::size_t greedy_changes = greedy->unique ? greedy->changes.size() : kNone;
    std::printf("%-44s %6zu %7s %7s %8.3f | %7s %8.3f %7.2f\n", named.name.c_str(),
                repair->open_before, Changes(fewest).c_str(), Changes(line_logic).c_str(),
                beam_seconds, Changes(greedy_changes).c_str(), greedy_seconds,
                greedy_seconds / beam_seconds);
    if (fewest != kNone && (greedy_changes == kNone || fewest < greedy_changes)) ++fewer;
    if (greedy_changes != kNone && (fewest == kNone || fewest > greedy_changes)) ++more;
    beam_total += beam_seconds;
    greedy_total += greedy_seconds;
  }
  std::printf("total: beam %.3f s, greedy %.3f s, greedy / beam %.2f\n", beam_total, greedy_total,
              greedy_total / beam_total);
  std::printf("designs: %zu; the beam changes fewer cells on %d, more on %d\n", designs.size(),
              fewer, more);
}
