// A search for when the order of the solutions does not matter: deciding between none, one and
// several, counting, and finding what lies below a node of the listing walk. Each node is line
// solved to a fixpoint. Once plain guessing has met a few dead ends, nodes are also probed:
// each unknown cell is tried both ways, a value whose line solving fails is ruled out, what both
// values make of another cell is known either way, and the search branches on the cell whose
// two values both settle many cells. A first turn probes every node within a budget; then
// probing near the top only (plain guessing below) and probing every node, branching first into
// the value that settles more cells or fewer, take turns with growing budgets: on deep search
// trees which of them is far cheaper differs from puzzle to puzzle. The first turn that probes
// near the top pauses part way, for another engine to start, and goes on where it stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "solver/lines/line_propagation.h"
#include "solver/search/solve.h"
#include "solver/values/count.h"

// How a probed cell is scored for branching, from the cells each of its two values settles.
enum class TBranchScore {
  kProduct,  // (a + 1) (b + 1)
  // min(a, b) + 1.85 log(1 + |a - b|), the score of Wu et al.'s tournament solver: on random
  // 25 x 25 pictures that take over 50 ms to decide, 0.85 times the product's time
  kChampion,
  kMinMax,  // the smaller count first, the larger breaking ties
};

struct TProbeTuning {
  bool probing = true;
  bool shallow_turns = true;  // probing near the top only takes turns with probing every node
  // The first turn's budget of line propagations, per cell the question leaves open (a few
  // open cells of a large grid get a short turn too); it doubles every turn.
  unsigned long long first_turn_work_per_cell = 64;
  bool agreement = true;       // keep what both values of a probed cell agree on
  bool remember_lines = true;  // line results kept in a TLineCache
  // What probing a cell with a value finds is kept while no line it solved changes, and taken
  // as it is instead of probing again (the same search, sooner).
  bool reuse_probes = true;
  // Probes are kept once a question has made this many probes per open cell.
  unsigned long long probes_before_keeping = 4;
  // A turn that probes near the top only has this share of the budget of one that probes every
  // node: the first such turn and the later ones. Even shares after the first spent most of a
  // hard 25 x 25 puzzle's time on shallow turns that gave up; the first one whole finds the
  // solutions of puzzles that have many (random-25-104521: 0.05 s, 0.12 s with half).
  double first_shallow_share = 1;
  double shallow_share = 1.0 / 16;
  // The first shallow turn stops for a while at this share of a turn's budget (a NextTurn that
  // answers nothing, after which the CDCL engine starts: hard puzzles need it soon), and the
  // next NextTurn goes on with it from where it stopped to its whole share: the same search as
  // without the pause.
  bool pause_first_shallow = true;
  double first_shallow_pause = 0.5;
  TBranchScore branch_score = TBranchScore::kChampion;
  // For a question of two solutions at most (deciding, a witness), a turn that probes every
  // node, after plain guessing and before the turns above, with this budget of line
  // propagations per open cell (0: none). Most hard 25 x 25 pictures are decided within it,
  // where the shallow turns took several times longer.
  unsigned long long full_first_work_per_cell = 64;
  // That turn also gives up once it has spent this many line propagations per open cell since
  // it started or last met a dead end or a solution (0: no such limit), and the first shallow
  // turn goes on at once. On hard pictures a dead end comes every few line propagations a
  // cell; a long way down with none is a picture of many solutions, which the shallow turns
  // find sooner (many/noise-30x30-30-7).
  unsigned long long full_first_stretch_per_cell = 32;
  // That turn, once it has spent its budget (not given up on the stretch), goes on where it
  // stopped instead of the turns above, its budget doubling every NextTurn: the turns that
  // start over lose what it has searched.
  bool full_first_goes_on = true;
  // A round of probing skips a value that an earlier probe of the round showed to follow (it
  // cannot fail), and so its cell is not branched on. With this, turns that probe every node,
  // once they meet a dead end, branch on the best score of every open cell: after a round that
  // narrowed nothing, the values it skipped are probed where their bound (the count of the
  // probe they followed from) can beat the best. The turn starts again from its node at its
  // first dead end. For questions of two solutions at most, as the turn above. (Branching only
  // on the cells probed both ways was the hard puzzles' loss.)
  bool score_every_cell = true;
  // Deciding (two solutions at most, not kept), the second tried first one switch away from
  // the first (switched_solution.h); the CDCL engine's turns do the same.
  bool switch_second = true;
  std::size_t line_cache_bytes = TLinePropagation::kLineCacheBytes;
};

struct TProbeOutcome {
  TCount found;
  TSearchEnd end = TSearchEnd::kComplete;   // kComplete, kReachedMax or kStopped
  std::vector<std::vector<TCellSet>> kept;  // the first solutions found, in the order found
  // kept.front() agrees with the first solution in the listing's order (below the cells asked
  // about) at every cell before this one: the cell count when it is that solution.
  std::size_t in_order_until = 0;
};

class TProbeSearch {
 public:
  explicit TProbeSearch(const TPuzzle& puzzle, TProbeTuning tuning = {});

  /// Finds the solutions that agree with `cells` (row by row), stopping once `bound` are found
  /// (none: all of them), and keeps the first `keep` found. Probing costs a line solving per
  /// unknown cell and node, which plain guessing saves where solutions are many or dead ends
  /// few: so plain guessing goes first, and once dead ends outnumber `plain_dead_ends` and a few
  /// for each solution found, the search starts over with probing. Tells `progress`, if any,
  /// how many it has found every few thousand solutions (TSolutionSink::CountedSoFar).
  TProbeOutcome Search(const std::vector<TCellSet>& cells, const std::optional<TCount>& bound,
                       std::size_t keep, int plain_dead_ends, const TStopSignal* stop,
                       TSolutionSink* progress = nullptr);

  /// Search one turn at a time, so that another engine can take turns with it: Begin takes the
  /// question, each NextTurn runs the next turn and gives the outcome once one finishes.
  void Begin(const std::vector<TCellSet>& cells, const std::optional<TCount>& bound,
             std::size_t keep, int plain_dead_ends, const TStopSignal* stop,
             TSolutionSink* progress = nullptr);
  std::optional<TProbeOutcome> NextTurn();

 private:
  enum class TVisit { kSolution, kDeadEnd, kBranch };

  // One branching: the cell, which of its values have been tried, and the trail before them.
  struct TFrame {
    std::size_t cell;
    TCellSet first;
    int tried;
    std::size_t mark;
  };

  // What one turn of the search may do: probe the nodes above `probe_depth` branchings, and
  // give up (nothing) past `most_dead_ends` dead ends or `most_work` line propagations, beyond
  // an allowance for each solution found.
  struct TTurn {
    std::size_t probe_depth;
    std::optional<unsigned long long> most_dead_ends;
    std::optional<unsigned long long> most_work;
    bool fewer_first;  // branch first into the value that settles fewer cells
    // Give up past this many line propagations with no dead end nor solution.
    std::optional<unsigned long long> most_stretch = std::nullopt;
  };

  // Runs `turn` from its start, or, with `resume`, goes on from where the last Run gave up
  // (the same turn with a larger budget of work).
  std::optional<TProbeOutcome> Run(const std::vector<TCellSet>& cells,
                                   const std::optional<TCount>& bound, std::size_t keep,
                                   const TTurn& turn, bool resume = false);
  // What probing a cell with one value found: whether line solving got through, how many
  // cells it changed, and where its entries start in kept_ (cells settled, trail order: the
  // cell times 4 plus its value; then the lines it solved: their versions before, as
  // TLinePropagation::LineVersion gives them, times kLineSlots plus the line).
  struct TProbeRecord {
    uint32_t generation = 0;  // kept while it is generation_
    bool solvable = false;
    uint32_t settles = 0;
    uint32_t lines = 0;
    std::size_t settled = 0;
    std::size_t start = 0;
  };

  TVisit Visit();
  // The budget of shallow turn `turn` out of the turn's `budget`.
  unsigned long long ShallowBudget(int turn, unsigned long long budget) const;
  // Probes `cell` with `value` and goes back, or takes what an earlier probe found while it
  // holds.
  // Gives true when line solving got through.
  bool ProbeValue(std::size_t cell, TCellSet value);
  bool Holds(const TProbeRecord& record) const;
  // Probes the node to a fixpoint; false at a dead end. Otherwise `cell` is the cell to branch
  // on (none when every cell is known) and `first` the value to try first.
  bool Probe(std::optional<std::size_t>& cell, TCellSet& first);
  // After a round that narrowed nothing, the cell of the best score among every open cell
  // (TProbeTuning::score_every_cell), probing the values the round skipped where they may beat
  // it; or a value that fails, which narrows the node (another round) or shows a dead end.
  enum class TScoring { kChosen, kNarrowed, kDeadEnd };
  TScoring ScoreEveryCell(std::optional<std::size_t>& cell, TCellSet& first);
  // The value to try first of a cell whose values settle `run` and `gap` cells.
  TCellSet FirstValue(std::size_t run, std::size_t gap) const;
  std::optional<std::size_t> FirstUnknown() const;
  bool Stopped() const { return stop_ != nullptr && stop_->Requested(); }

  const TPuzzle& puzzle_;
  TProbeTuning tuning_;
  // The question of Begin, and the turn it has got to (-1: plain guessing first).
  std::vector<TCellSet> question_;
  std::optional<TCount> bound_;
  std::size_t keep_ = 0;
  int plain_dead_ends_ = 0;
  int next_turn_ = 0;
  bool paused_ = false;  // the turn next_turn_ stopped for a while (pause_first_shallow)
  unsigned long long turn_budget_ = 0;
  unsigned long long open_cells_ = 0;  // of the question
  TLinePropagation cells_;
  // [cell * 2 + (0 for a run, 1 for a gap)] == round_: the value already followed from a probe
  // that line solved cleanly, so probing it cannot fail either.
  std::vector<uint32_t> implied_in_round_;
  uint32_t round_ = 0;
  // [cell * 2 + value index]: the fewest cells settled by a probe of the round that the value
  // followed from (at least what the value settles), and, where counted_in_round_ is round_,
  // what probing the value settled.
  std::vector<std::size_t> implied_bound_;
  std::vector<uint32_t> counted_in_round_;
  std::vector<std::size_t> settled_;
  std::vector<std::pair<double, std::size_t>> candidates_;  // ScoreEveryCell's: a bound, a cell
  // [cell] == probe_: what the current cell's run value made of that cell, for the cells that
  // its gap value makes the same (agreed_).
  std::vector<uint32_t> run_probe_;
  std::vector<TCellSet> run_value_;
  uint32_t probe_ = 0;
  std::vector<std::size_t> agreed_;
  // [cell * 2 + (0 for a run, 1 for a gap)]: the probes kept (tuning_.reuse_probes), their
  // entries in kept_, which starts afresh (generation_ + 1) when full; and the probe just made
  // or taken, its entries at probe_entries_.
  std::vector<TProbeRecord> records_;
  std::vector<uint64_t> kept_;
  uint32_t generation_ = 1;
  TProbeRecord probed_;
  const uint64_t* probe_entries_ = nullptr;
  std::vector<uint64_t> fresh_;
  unsigned long long probes_ = 0;  // made in this question
  std::vector<TFrame> frames_;
  // The running turn's outcome so far and solutions found, kept while it pauses.
  TProbeOutcome running_;
  unsigned long long found_ = 0;
  unsigned long long dead_ends_ = 0;
  unsigned long long work_ = 0;  // line propagations: one a node, one a probed value
  // The dead ends and solutions the running turn has met, and its work when it met the last.
  unsigned long long events_ = 0;
  unsigned long long work_at_event_ = 0;
  bool gave_up_on_stretch_ = false;  // the last Run gave up past TTurn::most_stretch
  std::size_t probe_depth_ = 0;
  bool fewer_first_ = false;
  bool few_ = false;                  // the question asks for two solutions at most
  bool full_first_pending_ = false;   // the turn of full_first_work_per_cell is still to run
  bool full_first_going_on_ = false;  // later turns go on with it (full_first_goes_on)
  unsigned long long full_first_budget_ = 0;  // its budget so far, while it goes on
  // The running turn branches on every open cell's score (score_every_cell), or will from its
  // first dead end.
  bool scoring_every_cell_ = false;
  bool score_at_dead_end_ = false;
  const TStopSignal* stop_ = nullptr;
  TSolutionSink* progress_ = nullptr;
};
