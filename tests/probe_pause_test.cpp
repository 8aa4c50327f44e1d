// The probing search's first shallow turn stops for a while (TProbeTuning::pause_first_shallow)
// and the next turn goes on with it where it stopped: the same search as the turn run whole,
// which finds the same solutions in the same order, with one more NextTurn in between.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reference/seeded_puzzles.h"
#include "solver/search/probe_search.h"

namespace {

struct TPauseCase {
  std::string name;
  int width;
  int height;
  int density_percent;
  uint64_t seeds;
  int plain_dead_ends;
  std::optional<TCount> bound;
  std::size_t keep;
  double pause;                          // TProbeTuning::first_shallow_pause
  unsigned long long work_per_cell = 2;  // TProbeTuning::first_turn_work_per_cell
};

void PrintTo(const TPauseCase& shape, std::ostream* out) {
  *out << shape.name;
}

// Turns one by one until one answers; `turns` counts them.
TProbeOutcome ByTurns(TProbeSearch& search, const std::vector<TCellSet>& cells,
                      const TPauseCase& shape, int& turns) {
  search.Begin(cells, shape.bound, shape.keep, shape.plain_dead_ends, nullptr);
  for (turns = 1;; ++turns) {
    if (std::optional<TProbeOutcome> outcome = search.NextTurn()) return std::move(*outcome);
  }
}

class ProbePauseTest : public testing::TestWithParam<TPauseCase> {};

TEST_P(ProbePauseTest, GoesOnAsTheWholeTurn) {
  const TPauseCase& shape = GetParam();
  TProbeTuning whole;
  // Short turns, so that the pause falls inside the search on most puzzles.
  whole.first_turn_work_per_cell = shape.work_per_cell;
  whole.full_first_work_per_cell = 0;  // the shallow turn first, as the pause is its own
  whole.pause_first_shallow = false;
  TProbeTuning paused = whole;
  paused.pause_first_shallow = true;
  paused.first_shallow_pause = shape.pause;
  int resumed = 0;  // puzzles whose first shallow turn paused and then answered
  for (uint64_t seed = 0; seed < shape.seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TPuzzle puzzle = SeededGridPuzzle(shape.width, shape.height, seed, shape.density_percent);
    const std::vector<TCellSet> unknown(static_cast<std::size_t>(shape.width * shape.height),
                                        kUnknown);
    TProbeSearch plain(puzzle, whole);
    TProbeSearch pausing(puzzle, paused);
    int whole_turns = 0;
    int paused_turns = 0;
    const TProbeOutcome expected = ByTurns(plain, unknown, shape, whole_turns);
    const TProbeOutcome found = ByTurns(pausing, unknown, shape, paused_turns);
    EXPECT_EQ(found.found, expected.found);
    EXPECT_EQ(found.end, expected.end);
    EXPECT_EQ(found.kept, expected.kept);
    EXPECT_EQ(found.in_order_until, expected.in_order_until);
    // The pause adds a turn that answers nothing, and only the first shallow turn pauses.
    EXPECT_TRUE(paused_turns == whole_turns || paused_turns == whole_turns + 1);
    const int first_shallow = shape.plain_dead_ends > 0 ? 2 : 1;
    if (paused_turns == whole_turns + 1 && whole_turns == first_shallow) ++resumed;
    // The same search asked again starts afresh, paused or not.
    const TProbeOutcome again = ByTurns(pausing, unknown, shape, paused_turns);
    EXPECT_EQ(again.kept, expected.kept);
  }
  EXPECT_GT(resumed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ProbePauseTest,
    testing::Values(TPauseCase{"Every_15x15", 15, 15, 50, 20, 0, std::nullopt, 1000, 0.25},
                    TPauseCase{"PlainFirst_16x16", 16, 16, 50, 20, 4, TCount{1000}, 64, 0.25},
                    // Seed 5 pauses with a solution found, and the turn it goes on with
                    // finds the second.
                    TPauseCase{"FoundBeforeThePause_14x14", 14, 14, 35, 6, 0, TCount{2}, 2, 0.25,
                               64},
                    TPauseCase{"FirstThree_16x16", 16, 16, 45, 15, 0, TCount{3}, 3, 0.5}),
    [](const testing::TestParamInfo<TPauseCase>& shape) { return shape.param.name; });

}  // namespace
