// Each help of the any-size search can be turned off to measure what it buys; the answers must
// not change. With every tuning, on seeded puzzles the plain walk finishes, the search lists
// what the walk lists and counts and decides what the walk found. The walk runs once for all
// tunings (tuning_walks.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "grid_support.h"
#include "solver/search/cell_search.h"
#include "test_support.h"
#include "tuning_walks.h"

namespace {

struct TTuningCase {
  std::string name;
  TCellSearchTuning tuning;
};

std::vector<TTuningCase> Tunings() {
  std::vector<TTuningCase> cases;
  const auto add = [&cases](std::string name, auto change) {
    TCellSearchTuning tuning;
    change(tuning);
    cases.push_back({std::move(name), tuning});
  };
  add("Defaults", [](TCellSearchTuning&) {});
  add("NoProbing", [](TCellSearchTuning& t) { t.probe.probing = false; });
  add("NoShallowTurns", [](TCellSearchTuning& t) { t.probe.shallow_turns = false; });
  add("EvenShallowTurns", [](TCellSearchTuning& t) { t.probe.shallow_share = 1; });
  add("NoShallowPause", [](TCellSearchTuning& t) { t.probe.pause_first_shallow = false; });
  add("HalfFirstShallowTurn", [](TCellSearchTuning& t) {
    t.probe.pause_first_shallow = false;
    t.probe.first_shallow_share = 0.5;
  });
  // Turns give up after a single line propagation, and again and again as budgets double.
  add("ShortTurns", [](TCellSearchTuning& t) {
    t.plain_dead_ends = 0;
    t.probe.first_turn_work_per_cell = 0;
    t.probe.full_first_work_per_cell = 1;
  });
  // No turn probing every node first; one that gives up after a node or two; and turns that
  // probe every node branching only on the cells probed both ways (score_every_cell).
  add("NoFullFirstTurn", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 0; });
  add("ShortFullFirstTurn", [](TCellSearchTuning& t) {
    t.plain_dead_ends = 0;
    t.probe.full_first_work_per_cell = 1;
  });
  // That short turn going on where it stopped, its budget doubling (the default above), or
  // the shallow turns and those probing every node starting over after it.
  add("ShortFullFirstTurnStartsOver", [](TCellSearchTuning& t) {
    t.plain_dead_ends = 0;
    t.probe.full_first_work_per_cell = 1;
    t.probe.full_first_goes_on = false;
  });
  // The turn probing every node gives up after a line propagation a cell with no dead end, and
  // the shallow turn goes on in the same NextTurn; or it has no such limit.
  add("ShortStretchInFullFirstTurn", [](TCellSearchTuning& t) {
    t.plain_dead_ends = 0;
    t.probe.full_first_stretch_per_cell = 1;
  });
  add("NoStretchLimit", [](TCellSearchTuning& t) { t.probe.full_first_stretch_per_cell = 0; });
  add("NoScoreOfEveryCell", [](TCellSearchTuning& t) { t.probe.score_every_cell = false; });
  // The branching cell scored otherwise (TBranchScore).
  add("ProductScore", [](TCellSearchTuning& t) { t.probe.branch_score = TBranchScore::kProduct; });
  add("MinMaxScore", [](TCellSearchTuning& t) { t.probe.branch_score = TBranchScore::kMinMax; });
  add("NoProbeClauses", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kAtOnce;
    t.cdcl.probe_literals = 0;
  });
  // What probing finds cut short after its first clause.
  add("FewProbeClauses", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kAtOnce;
    t.cdcl.probe_literals = 1;
  });
  add("NoSwitchedSecond", [](TCellSearchTuning& t) { t.probe.switch_second = false; });
  add("NoProbeAgreement", [](TCellSearchTuning& t) { t.probe.agreement = false; });
  add("NoFindingBeforeTheWalk", [](TCellSearchTuning& t) { t.find_before_walking = false; });
  add("CountingByTheWalk", [](TCellSearchTuning& t) { t.probe_when_counting = false; });
  add("ProbingAtOnce", [](TCellSearchTuning& t) { t.plain_dead_ends = 0; });
  add("ProbingAfterOneDeadEnd", [](TCellSearchTuning& t) { t.plain_dead_ends = 1; });
  // One slot a line: entries keep taking each other's place.
  add("CrowdedLineCache", [](TCellSearchTuning& t) { t.probe.line_cache_bytes = 0; });
  add("NoLineCache", [](TCellSearchTuning& t) { t.probe.remember_lines = false; });
  add("NoProbeReuse", [](TCellSearchTuning& t) { t.probe.reuse_probes = false; });
  add("NoRememberedCounts", [](TCellSearchTuning& t) { t.memo_budget = 0; });
  add("NoCdcl", [](TCellSearchTuning& t) { t.cdcl.use = TCdclUse::kNever; });
  add("NoIndependentParts", [](TCellSearchTuning& t) { t.count_parts = false; });
  // The CDCL engine answers every question, with each line encoding; takes over after the
  // least work of the search in its own order; and races it.
  add("CdclAtOnce", [](TCellSearchTuning& t) { t.cdcl.use = TCdclUse::kAtOnce; });
  add("CdclAutomaton", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kAtOnce;
    t.cdcl.encoding = TLineEncoding::kAutomaton;
  });
  add("CdclRunStarts", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kAtOnce;
    t.cdcl.encoding = TLineEncoding::kRunStarts;
  });
  add("CdclTakesOver", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kPortfolio;
    t.probe.first_turn_work_per_cell = 0;
    t.probe.full_first_work_per_cell = 1;
    t.cdcl.first_conflicts = 1;
  });
  // The walk asks ahead from its first dead end, and the CDCL engine gives the first solution
  // in order below each node: alone, or in turns of one conflict and more, each going on from
  // what the last settled, beside a probing search whose solutions out of order answer nothing;
  // and on the shared engine under assumptions.
  add("CdclOrdersEveryNode", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kAtOnce;
    t.plain_dead_ends = 0;
  });
  add("CdclOrdersInShortTurns", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kPortfolio;
    t.plain_dead_ends = 0;
    t.probe.first_turn_work_per_cell = 0;
    t.probe.full_first_work_per_cell = 1;
    t.cdcl.first_conflicts = 1;
  });
  add("CdclOrdersOnTheSharedEngine", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kAtOnce;
    t.plain_dead_ends = 0;
    t.cdcl.first_on_its_own = false;
  });
  // The two race from the start of most questions, and either may answer first.
  add("CdclRacesSoon", [](TCellSearchTuning& t) {
    t.cdcl.use = TCdclUse::kRace;
    t.cdcl.probe_turns_first = 0;
    t.probe.first_turn_work_per_cell = 0;
    t.probe.full_first_work_per_cell = 1;
    t.cdcl.first_conflicts = 1;
  });
  return cases;
}

void PrintTo(const TTuningCase& tuning, std::ostream* out) {
  *out << tuning.name;
}

class SearchTuningTest : public testing::TestWithParam<TTuningCase> {};

// The walk's listings: read from the file that ctest names (its fixture wrote it in this run),
// or walked here when the program runs on its own.
std::optional<std::vector<TWalkListing>> Walks(const std::vector<TTuningPuzzle>& puzzles) {
  const char* file = std::getenv("NONOLIST_TUNING_WALKS");
  if (file == nullptr) return WalkTuningPuzzles(puzzles);
  std::ifstream in(file);
  return ReadWalks(puzzles, in);
}

TEST_P(SearchTuningTest, ListsCountsAndDecidesAsTheWalk) {
  const std::vector<TTuningPuzzle> puzzles = TuningPuzzles();
  static const std::optional<std::vector<TWalkListing>> walks = Walks(puzzles);
  ASSERT_TRUE(walks) << "no walks of these puzzles in " << std::getenv("NONOLIST_TUNING_WALKS")
                     << " (the test search_tuning_walks writes them)";
  int compared = 0;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    const TPuzzle& puzzle = puzzles[i].puzzle;
    const TWalkListing& walk = (*walks)[i];
    SCOPED_TRACE(puzzles[i].name);
    if (!walk.finished) continue;
    ++compared;
    const TCount total = walk.grids.size();
    TGridList list;
    const TSearchOutcome listed = CellSearch(puzzle, list, {}, nullptr, GetParam().tuning);
    ASSERT_EQ(list.grids, walk.grids);
    EXPECT_EQ(listed.found, total);

    TGridList first_two;
    const TSearchOutcome bounded =
        CellSearch(puzzle, first_two, {TCount{2}, TCount{2}}, nullptr, GetParam().tuning);
    EXPECT_EQ(first_two.grids, First(walk.grids, 2));
    EXPECT_EQ(bounded.found, total < 2 ? total : TCount{2});

    TGridList none;
    const TSearchOutcome counted =
        CellSearch(puzzle, none, {TCount{0}, std::nullopt}, nullptr, GetParam().tuning);
    EXPECT_EQ(counted.found, total);
    EXPECT_EQ(counted.end, TSearchEnd::kComplete);
    const TSearchOutcome decided =
        CellSearch(puzzle, none, {TCount{0}, TCount{2}}, nullptr, GetParam().tuning);
    EXPECT_EQ(decided.found, total < 2 ? total : TCount{2});
    EXPECT_EQ(decided.end, total < 2 ? TSearchEnd::kComplete : TSearchEnd::kReachedMax);
    EXPECT_TRUE(none.grids.empty());
  }
  EXPECT_GE(compared, 12);
}

INSTANTIATE_TEST_SUITE_P(Tunings, SearchTuningTest, testing::ValuesIn(Tunings()), CaseName());

}  // namespace
