// The probing search takes a kept probe instead of probing again only while every line that probe
// solved is as it was, which makes it the same search: with and without kept probes it finds the
// same solutions in the same order, in every kind of turn, and on small shapes exactly the
// solutions a brute force over every grid finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reference/brute_force.h"
#include "reference/seeded_puzzles.h"
#include "solver/search/probe_search.h"

namespace {

struct TReuseCase {
  std::string name;
  int width;
  int height;
  int density_percent;
  uint64_t seeds;
  int plain_dead_ends;
  TProbeTuning tuning;
};

std::vector<TReuseCase> Cases() {
  std::vector<TReuseCase> cases;
  const auto add = [&cases](std::string name, int width, int height, int density, uint64_t seeds,
                            int plain_dead_ends, auto change) {
    TProbeTuning tuning;
    change(tuning);
    cases.push_back({std::move(name), width, height, density, seeds, plain_dead_ends, tuning});
  };
  const auto as_it_is = [](TProbeTuning&) {};
  // Turns that probe near the top and at every node, with budgets short enough for many turns.
  add("Turns_15x15", 15, 15, 50, 40, 0, [](TProbeTuning& t) {
    t.first_turn_work_per_cell = 1;
    t.full_first_work_per_cell = 1;
  });
  // Probing at every node all the way: kept probes meet nodes deep below where they were made.
  add("EveryNode_18x14", 18, 14, 50, 30, 0, [](TProbeTuning& t) { t.shallow_turns = false; });
  add("EveryNodeNoAgreement_16x16", 16, 16, 45, 20, 0, [](TProbeTuning& t) {
    t.shallow_turns = false;
    t.agreement = false;
  });
  add("EveryNodeCellsProbedBothWays_16x16", 16, 16, 50, 30, 0, [](TProbeTuning& t) {
    t.shallow_turns = false;
    t.score_every_cell = false;
  });
  add("PlainFirst_16x16", 16, 16, 50, 30, 4, as_it_is);
  add("Sparse_14x9", 14, 9, 30, 15, 0, [](TProbeTuning& t) { t.shallow_turns = false; });
  add("NoLineCache_15x15", 15, 15, 50, 20, 0, [](TProbeTuning& t) {
    t.shallow_turns = false;
    t.remember_lines = false;
  });
  return cases;
}

void PrintTo(const TReuseCase& shape, std::ostream* out) {
  *out << shape.name;
}

class ProbeReuseTest : public testing::TestWithParam<TReuseCase> {};

TEST_P(ProbeReuseTest, FindsWhatProbingAgainFinds) {
  const TReuseCase& shape = GetParam();
  TProbeTuning again = shape.tuning;
  again.reuse_probes = false;
  TProbeTuning reusing = shape.tuning;
  reusing.reuse_probes = true;
  int with_search = 0;  // puzzles with several solutions
  for (uint64_t seed = 0; seed < shape.seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = SeededGridPuzzle(shape.width, shape.height, seed, shape.density_percent);
    const std::vector<TCellSet> unknown(static_cast<std::size_t>(shape.width * shape.height),
                                        kUnknown);
    // All of them (up to a thousand) and the first few: a bound ends a turn at another node.
    for (const std::optional<TCount>& bound :
         {std::optional(TCount{1000}), std::optional(TCount{3})}) {
      TProbeSearch plain(puzzle, again);
      TProbeSearch kept(puzzle, reusing);
      const TProbeOutcome expected =
          plain.Search(unknown, bound, 64, shape.plain_dead_ends, nullptr);
      const TProbeOutcome found = kept.Search(unknown, bound, 64, shape.plain_dead_ends, nullptr);
      EXPECT_EQ(found.found, expected.found);
      EXPECT_EQ(found.end, expected.end);
      EXPECT_EQ(found.kept, expected.kept);
      EXPECT_EQ(found.in_order_until, expected.in_order_until);
      if (expected.found > 1) ++with_search;
    }
    // Two at most (deciding): the turn probing every node first and every cell's score, with
    // and without kept probes; the same answer as counting them all, solutions among theirs.
    TProbeSearch counting(puzzle, reusing);
    const TProbeOutcome every =
        counting.Search(unknown, TCount{1000}, 64, shape.plain_dead_ends, nullptr);
    for (const TProbeTuning& tuning : {again, reusing}) {
      TProbeSearch deciding(puzzle, tuning);
      const TProbeOutcome two =
          deciding.Search(unknown, TCount{2}, 2, shape.plain_dead_ends, nullptr);
      EXPECT_EQ(two.found, every.found < TCount{2} ? every.found : TCount{2});
      if (every.end != TSearchEnd::kComplete || every.found > TCount{64}) continue;
      for (const std::vector<TCellSet>& solution : two.kept)
        EXPECT_NE(std::find(every.kept.begin(), every.kept.end(), solution), every.kept.end());
    }
  }
  EXPECT_GT(with_search, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProbeReuseTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TReuseCase>& shape) {
                           return shape.param.name;
                         });

// Small shapes: every solution a brute force finds, and no other.
TEST(ProbeReuseTest, FindsEverySolutionOfSmallShapes) {
  TProbeTuning tuning;
  tuning.shallow_turns = false;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle =
        seed % 2 == 0 ? SeededGridPuzzle(5, 4, seed, 50) : SeededGridPuzzle(4, 4, seed, 40);
    // Each solution as text, a '#' for a run cell.
    std::vector<std::string> expected;
    for (const TGrid& grid : BruteForceSolutions(puzzle)) {
      std::string cells;
      for (int r = 1; r <= grid.Height(); ++r) {
        for (int c = 1; c <= grid.Width(); ++c) cells += grid.IsRun(r, c) ? '#' : '.';
      }
      expected.push_back(cells);
    }
    TProbeSearch search(puzzle, tuning);
    const std::vector<TCellSet> unknown(static_cast<std::size_t>(puzzle.width * puzzle.height),
                                        kUnknown);
    const TProbeOutcome found = search.Search(unknown, std::nullopt, 1 << 20, 0, nullptr);
    std::vector<std::string> listed;
    for (const std::vector<TCellSet>& cells : found.kept) {
      std::string text;
      for (TCellSet cell : cells) text += cell == kMayBeRun ? '#' : '.';
      listed.push_back(text);
    }
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found.found, TCount{expected.size()});
    EXPECT_EQ(listed, expected);
  }
}

}  // namespace
