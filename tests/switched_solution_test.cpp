// A second solution one switch away, held to the plain walk: for every solution of seeded
// puzzles, the switched solution is one the walk lists, differing at the four corners of a
// rectangle, and on these puzzles there is one exactly when the walk lists such a solution
// (it leaves out moves that split a run while two others join, which they do not need); cells the
// question fixes never change.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "grid_support.h"
#include "reference/seeded_puzzles.h"
#include "solver/search/switched_solution.h"
#include "test_support.h"

namespace {

// Whether two solutions differ at exactly the four corners of a rectangle.
bool OneSwitchApart(const std::vector<TCellSet>& a, const std::vector<TCellSet>& b, int width) {
  std::vector<std::size_t> differ;
  for (std::size_t cell = 0; cell < a.size(); ++cell) {
    if (a[cell] != b[cell]) differ.push_back(cell);
  }
  if (differ.size() != 4) return false;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::set<std::size_t> rows = {differ[0] / w, differ[1] / w, differ[2] / w, differ[3] / w};
  const std::set<std::size_t> columns = {differ[0] % w, differ[1] % w, differ[2] % w,
                                         differ[3] % w};
  return rows.size() == 2 && columns.size() == 2;
}

struct TSwitchCase {
  std::string name;
  int width;
  int height;
  int density;
};

void PrintTo(const TSwitchCase& shape, std::ostream* out) {
  *out << shape.name;
}

class SwitchedSolutionTest : public testing::TestWithParam<TSwitchCase> {};

TEST_P(SwitchedSolutionTest, FindsASwitchExactlyWhenTheWalkListsOne) {
  const TSwitchCase& shape = GetParam();
  int switched = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const TPuzzle puzzle = SeededGridPuzzle(shape.width, shape.height, seed, shape.density);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TWalkListing walk = WalkListing(puzzle, 200000);
    if (!walk.finished) continue;
    std::vector<std::vector<TCellSet>> listed;
    for (const TGrid& grid : First(walk.grids, 40)) listed.push_back(CellsOf(grid));
    const std::vector<TCellSet> open(listed.front().size(), kUnknown);
    for (const std::vector<TCellSet>& solution : listed) {
      bool listed_switch = false;
      for (const TGrid& grid : walk.grids)
        listed_switch = listed_switch || OneSwitchApart(solution, CellsOf(grid), puzzle.width);
      const std::optional<std::vector<TCellSet>> found = SwitchedSolution(puzzle, solution, open);
      ASSERT_EQ(found.has_value(), listed_switch);
      if (!found) continue;
      ++switched;
      EXPECT_TRUE(OneSwitchApart(solution, *found, puzzle.width));
      bool is_listed = false;
      for (const TGrid& grid : walk.grids) is_listed = is_listed || CellsOf(grid) == *found;
      EXPECT_TRUE(is_listed);
      // With a corner of that switch fixed, any switch found leaves it alone.
      std::size_t corner = 0;
      while (solution[corner] == (*found)[corner]) ++corner;
      std::vector<TCellSet> question = open;
      question[corner] = solution[corner];
      const std::optional<std::vector<TCellSet>> other =
          SwitchedSolution(puzzle, solution, question);
      if (other) {
        EXPECT_EQ((*other)[corner], solution[corner]);
      }
    }
  }
  EXPECT_GT(switched, 0) << "no seeded puzzle has a switch: the cases test nothing";
}

INSTANTIATE_TEST_SUITE_P(SeededGrids, SwitchedSolutionTest,
                         testing::Values(TSwitchCase{"W8H6", 8, 6, 50},
                                         TSwitchCase{"W9H7", 9, 7, 45},
                                         TSwitchCase{"W12H12", 12, 12, 50}),
                         [](const testing::TestParamInfo<TSwitchCase>& param) {
                           return param.param.name;
                         });

}  // namespace
