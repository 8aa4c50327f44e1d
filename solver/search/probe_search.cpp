#include "solver/search/probe_search.h"

#include "solver/search/switched_solution.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// How many dead ends each solution found buys plain guessing before probing takes over.
constexpr unsigned long long kDeadEndsPerSolution = 4;

// Probing near the top: the nodes above this many branchings.
constexpr std::size_t kShallowDepth = 10;
// Questions for at most this many solutions (deciding, a witness) get the turn probing every
// node first and the scores of every cell (TProbeTuning::full_first_work_per_cell,
// score_every_cell).
constexpr unsigned kMostForFullProbing = 2;

// Each solution found buys a turn as many line propagations as probing a node twice (a line
// propagation per open cell and value).
constexpr unsigned long long kWorkPerSolutionPerCell = 4;

// Dead ends met before the first solution, at least, for a switch from it to be tried for the
// second (switched_solution.h): where the first came easily the second does too, and trying a
// switch costs a tenth of a millisecond at 25 x 25, a whole decision on most puzzles.
constexpr unsigned long long kDeadEndsBeforeSwitch = 64;

// Probes are kept on grids of at most this many cells (a record a cell and value), their cells
// and lines within this many entries.
constexpr std::size_t kMostCellsForRecords = 128 * 128;
constexpr std::size_t kMostRecordEntries = std::size_t{1} << 20;  // 8 MiB

// A count going on is told every so many solutions: often enough for a person watching it,
// seldom enough to cost nothing.
constexpr unsigned long long kFoundBetweenReports = 4096;

double Score(TBranchScore kind, std::size_t run_settled, std::size_t gap_settled) {
  const double a = static_cast<double>(run_settled);
  const double b = static_cast<double>(gap_settled);
  switch (kind) {
    case TBranchScore::kChampion:
      return std::min(a, b) + 1.85 * std::log1p(std::abs(a - b));
    case TBranchScore::kMinMax:
      return std::min(a, b) * 4096 + std::max(a, b);
    case TBranchScore::kProduct:
      break;
  }
  return (a + 1) * (b + 1);
}

// At least Score(kind, a, b) for every a <= most_a and b <= most_b.
double ScoreBound(TBranchScore kind, std::size_t most_a, std::size_t most_b) {
  if (kind != TBranchScore::kChampion) return Score(kind, most_a, most_b);
  const double a = static_cast<double>(most_a);
  const double b = static_cast<double>(most_b);
  return std::min(a, b) + 1.85 * std::log1p(std::max(a, b));
}

TCellSet Other(TCellSet value) {
  return static_cast<TCellSet>(kUnknown ^ value);
}

std::size_t ValueIndex(TCellSet value) {
  return value == kMayBeRun ? 0 : 1;
}

// A kept probe's line entry: the line's version times this, plus the line (at most 2 * 999
// lines; versions stay far below 2^53).
constexpr uint64_t kLineSlots = 2048;

}  // namespace

TProbeSearch::TProbeSearch(const TPuzzle& puzzle, TProbeTuning tuning)
    : puzzle_(puzzle),
      tuning_(tuning),
      cells_(puzzle, tuning.remember_lines, tuning.line_cache_bytes) {}

std::optional<std::size_t> TProbeSearch::FirstUnknown() const {
  const std::vector<TCellSet>& cells = cells_.Cells();
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (cells[cell] == kUnknown) return cell;
  }
  return std::nullopt;
}

bool TProbeSearch::Holds(const TProbeRecord& record) const {
  if (record.generation != generation_) return false;
  const uint64_t* lines = kept_.data() + record.start + record.settles;
  for (uint32_t i = 0; i < record.lines; ++i) {
    const int line = static_cast<int>(lines[i] % kLineSlots);
    if (cells_.LineVersion(line) != lines[i] / kLineSlots) return false;
  }
  return true;
}

bool TProbeSearch::ProbeValue(std::size_t cell, TCellSet value) {
  // Keeping costs more than it saves on the many questions a probing round or two settles.
  const bool reuse = tuning_.reuse_probes && cells_.CellCount() <= kMostCellsForRecords &&
                     ++probes_ > tuning_.probes_before_keeping * open_cells_;
  TProbeRecord* kept = nullptr;
  if (reuse) {
    if (records_.size() != 2 * cells_.CellCount()) records_.assign(2 * cells_.CellCount(), {});
    kept = &records_[2 * cell + ValueIndex(value)];
    if (Holds(*kept)) {
      probed_ = *kept;
      probe_entries_ = kept_.data() + kept->start;
      return probed_.solvable;
    }
  }
  const std::size_t mark = cells_.Mark();
  if (reuse) cells_.NoteLinesSolved(true);
  cells_.Set(cell, value);
  probed_.solvable = cells_.Propagate();
  if (reuse) cells_.NoteLinesSolved(false);
  fresh_.clear();
  probed_.settled = 0;
  if (probed_.solvable) {
    for (std::size_t i = mark; i < cells_.Mark(); ++i) {
      const std::size_t changed = cells_.ChangedCell(i);
      const TCellSet now = cells_.Cell(changed);
      if (now != kUnknown) fresh_.push_back(4 * uint64_t{changed} + now);
    }
    probed_.settled = cells_.Mark() - mark;
  }
  probed_.settles = static_cast<uint32_t>(fresh_.size());
  probed_.lines = 0;
  cells_.Undo(mark);
  probe_entries_ = fresh_.data();
  // A propagation the stop cut short proves nothing.
  if (!reuse || Stopped()) return probed_.solvable;
  const std::vector<int>& lines = cells_.LinesSolved();
  if (kept_.size() + fresh_.size() + lines.size() > kMostRecordEntries) {
    kept_.clear();
    if (++generation_ == 0) {
      std::fill(records_.begin(), records_.end(), TProbeRecord{});
      generation_ = 1;
    }
  }
  probed_.generation = generation_;
  probed_.start = kept_.size();
  probed_.lines = static_cast<uint32_t>(lines.size());
  kept_.insert(kept_.end(), fresh_.begin(), fresh_.end());
  for (int line : lines)
    kept_.push_back(cells_.LineVersion(line) * kLineSlots + static_cast<uint64_t>(line));
  *kept = probed_;
  probe_entries_ = kept_.data() + probed_.start;
  return probed_.solvable;
}

TCellSet TProbeSearch::FirstValue(std::size_t run, std::size_t gap) const {
  return (run >= gap) != fewer_first_ ? kMayBeRun : kMayBeGap;
}

TProbeSearch::TScoring TProbeSearch::ScoreEveryCell(std::optional<std::size_t>& cell,
                                                    TCellSet& first) {
  double best_score = 0;
  cell.reset();
  // The first best in the cells' order wins, as in a round that probes every value.
  const auto consider = [&](std::size_t probed) {
    const std::size_t run = settled_[2 * probed];
    const std::size_t gap = settled_[2 * probed + 1];
    const double score = Score(tuning_.branch_score, run, gap);
    if (!cell || score > best_score || (score == best_score && probed < *cell)) {
      best_score = score;
      cell = probed;
      first = FirstValue(run, gap);
    }
  };
  candidates_.clear();
  for (std::size_t probed = 0; probed < cells_.CellCount(); ++probed) {
    if (cells_.Cell(probed) != kUnknown) continue;
    std::size_t most[2];
    bool counted = true;
    for (std::size_t v = 0; v < 2; ++v) {
      const std::size_t index = 2 * probed + v;
      if (counted_in_round_[index] == round_) {
        most[v] = settled_[index];
      } else {
        counted = false;
        most[v] = implied_in_round_[index] == round_ ? implied_bound_[index]
                                                     : std::numeric_limits<std::size_t>::max();
      }
    }
    if (counted)
      consider(probed);
    else
      candidates_.emplace_back(ScoreBound(tuning_.branch_score, most[0], most[1]), probed);
  }
  // The cells that may score best first, until none left can beat the best.
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [bound, probed] : candidates_) {
    if ((cell && bound < best_score) || Stopped()) break;
    for (TCellSet value : {kMayBeRun, kMayBeGap}) {
      const std::size_t index = 2 * probed + ValueIndex(value);
      if (counted_in_round_[index] == round_) continue;
      ++work_;
      if (!ProbeValue(probed, value)) {
        cells_.Set(probed, Other(value));
        return cells_.Propagate() ? TScoring::kNarrowed : TScoring::kDeadEnd;
      }
      settled_[index] = probed_.settled;
      counted_in_round_[index] = round_;
    }
    consider(probed);
  }
  return TScoring::kChosen;
}

bool TProbeSearch::Probe(std::optional<std::size_t>& cell, TCellSet& first) {
  const std::size_t cell_count = cells_.CellCount();
  implied_in_round_.resize(2 * cell_count, 0);
  implied_bound_.resize(2 * cell_count, 0);
  counted_in_round_.resize(2 * cell_count, 0);
  settled_.resize(2 * cell_count, 0);
  run_probe_.resize(cell_count, 0);
  run_value_.resize(cell_count, 0);
  for (bool narrowed = true; narrowed;) {
    narrowed = false;
    if (++round_ == 0) {
      std::fill(implied_in_round_.begin(), implied_in_round_.end(), 0);
      std::fill(counted_in_round_.begin(), counted_in_round_.end(), 0);
      round_ = 1;
    }
    cell.reset();
    double best_score = 0;
    bool stopped = false;
    for (std::size_t probed = 0; probed < cell_count; ++probed) {
      if (cells_.Cell(probed) != kUnknown) continue;
      if (Stopped()) {
        narrowed = false;  // the caller sees the stop before branching
        stopped = true;
        break;
      }
      std::size_t settled[2] = {0, 0};
      bool both_probed = true;
      if (++probe_ == 0) {
        std::fill(run_probe_.begin(), run_probe_.end(), 0);
        probe_ = 1;
      }
      agreed_.clear();
      for (TCellSet value : {kMayBeRun, kMayBeGap}) {
        if (implied_in_round_[2 * probed + ValueIndex(value)] == round_) {
          both_probed = false;
          continue;
        }
        ++work_;
        if (!ProbeValue(probed, value)) {
          // The value leads nowhere: the cell is the other one here and in every node below.
          cells_.Set(probed, Other(value));
          if (!cells_.Propagate()) return false;
          narrowed = true;
          both_probed = false;
          break;
        }
        for (uint32_t i = 0; i < probed_.settles; ++i) {
          const std::size_t changed = probe_entries_[i] / 4;
          const auto now = static_cast<TCellSet>(probe_entries_[i] % 4);
          const std::size_t implied = 2 * changed + ValueIndex(now);
          // Line solving from fewer known cells knows no more: the value settles at most as
          // many cells as this probe.
          if (implied_in_round_[implied] != round_ || implied_bound_[implied] > probed_.settled)
            implied_bound_[implied] = probed_.settled;
          implied_in_round_[implied] = round_;
          if (value == kMayBeRun) {
            run_probe_[changed] = probe_;
            run_value_[changed] = now;
          } else if (run_probe_[changed] == probe_ && run_value_[changed] == now) {
            agreed_.push_back(changed);
          }
        }
        settled[ValueIndex(value)] = probed_.settled;
        settled_[2 * probed + ValueIndex(value)] = probed_.settled;
        counted_in_round_[2 * probed + ValueIndex(value)] = round_;
      }
      if (both_probed && tuning_.agreement && !agreed_.empty()) {
        // Whichever value the cell takes, these cells take the same: they are known already.
        for (std::size_t agreed : agreed_) cells_.Set(agreed, run_value_[agreed]);
        if (!cells_.Propagate()) return false;
        narrowed = true;
        continue;
      }
      if (!both_probed) continue;
      // The cell whose two values both settle many cells (TBranchScore): it weighs both
      // branches, and on puzzles with many solutions finds them far sooner than the sum of the
      // counts (a random 20 x 20: a tenth of the work).
      const double score = Score(tuning_.branch_score, settled[0], settled[1]);
      if (!cell || score > best_score) {
        best_score = score;
        cell = probed;
        first = FirstValue(settled[0], settled[1]);
      }
    }
    if (!narrowed && !stopped && scoring_every_cell_) {
      const TScoring scored = ScoreEveryCell(cell, first);
      if (scored == TScoring::kDeadEnd) return false;
      narrowed = scored == TScoring::kNarrowed;
    }
  }
  if (!cell) {
    cell = FirstUnknown();
    first = kMayBeRun;
  }
  return true;
}

TProbeSearch::TVisit TProbeSearch::Visit() {
  std::optional<std::size_t> cell = FirstUnknown();
  if (!cell) return TVisit::kSolution;
  TCellSet first = kMayBeRun;
  if (frames_.size() < probe_depth_) {
    if (!Probe(cell, first)) {
      ++dead_ends_;
      return TVisit::kDeadEnd;
    }
    if (!cell) return TVisit::kSolution;
  }
  frames_.push_back(TFrame{*cell, first, 0, cells_.Mark()});
  return TVisit::kBranch;
}

TProbeOutcome TProbeSearch::Search(const std::vector<TCellSet>& cells,
                                   const std::optional<TCount>& bound, std::size_t keep,
                                   int plain_dead_ends, const TStopSignal* stop,
                                   TSolutionSink* progress) {
  Begin(cells, bound, keep, plain_dead_ends, stop, progress);
  for (;;) {
    if (std::optional<TProbeOutcome> outcome = NextTurn()) return std::move(*outcome);
  }
}

void TProbeSearch::Begin(const std::vector<TCellSet>& cells, const std::optional<TCount>& bound,
                         std::size_t keep, int plain_dead_ends, const TStopSignal* stop,
                         TSolutionSink* progress) {
  question_ = cells;
  bound_ = bound;
  keep_ = keep;
  plain_dead_ends_ = plain_dead_ends;
  stop_ = stop;
  // A propagation the stop cuts short fails as a dead end would; Run then reports the stop.
  cells_.StopWith(stop);
  progress_ = progress;
  next_turn_ = plain_dead_ends > 0 ? -1 : 0;
  // Counting many solutions, plain guessing below the top finds them sooner
  // (many/noise-15x15-30-3: 300,000 in 1.5 s, 4.8 s with the turn probing every node first).
  few_ = bound && *bound <= TCount{kMostForFullProbing};
  full_first_pending_ = few_ && tuning_.full_first_work_per_cell > 0;
  full_first_going_on_ = false;
  paused_ = false;
  open_cells_ = static_cast<unsigned long long>(std::count(cells.begin(), cells.end(), kUnknown));
  probes_ = 0;
  turn_budget_ = std::max<unsigned long long>(1, tuning_.first_turn_work_per_cell * open_cells_);
}

unsigned long long TProbeSearch::ShallowBudget(int turn, unsigned long long budget) const {
  const double share = turn == 0 ? tuning_.first_shallow_share : tuning_.shallow_share;
  return std::max<unsigned long long>(
      1, static_cast<unsigned long long>(share * static_cast<double>(budget)));
}

std::optional<TProbeOutcome> TProbeSearch::NextTurn() {
  constexpr std::size_t kEveryDepth = std::numeric_limits<std::size_t>::max();
  if (!tuning_.probing) return Run(question_, bound_, keep_, TTurn{0, {}, {}, false});
  if (next_turn_ < 0) {
    ++next_turn_;
    return Run(question_, bound_, keep_,
               TTurn{0, static_cast<unsigned long long>(plain_dead_ends_), {}, false});
  }
  if (full_first_pending_) {
    full_first_pending_ = false;
    const unsigned long long budget =
        std::max<unsigned long long>(1, tuning_.full_first_work_per_cell * open_cells_);
    TTurn first{kEveryDepth, std::nullopt, budget, false};
    if (tuning_.full_first_stretch_per_cell > 0)
      first.most_stretch = tuning_.full_first_stretch_per_cell * open_cells_;
    std::optional<TProbeOutcome> outcome = Run(question_, bound_, keep_, first);
    if (!outcome && !gave_up_on_stretch_ && tuning_.full_first_goes_on) {
      full_first_going_on_ = true;
      full_first_budget_ = budget;
      return outcome;
    }
    // A long way down with no dead end, a picture of many solutions: the shallow turn goes on
    // at once, in this NextTurn, as if this turn had not run (another engine waits for its
    // pause, as without this turn).
    if (outcome || !gave_up_on_stretch_) return outcome;
  }
  if (full_first_going_on_) {
    // Its work is counted from its start: the budget doubles.
    const bool last = full_first_budget_ > std::numeric_limits<unsigned long long>::max() / 4;
    full_first_budget_ *= 2;
    return Run(question_, bound_, keep_,
               TTurn{kEveryDepth, std::nullopt,
                     last ? std::nullopt : std::optional(full_first_budget_), false},
               true);
  }
  if (!tuning_.shallow_turns)
    return Run(question_, bound_, keep_, TTurn{kEveryDepth, {}, {}, false});
  // Turns go round: probing near the top and at every node take turns, and so do branching
  // first into the value that settles more cells (which fails sooner where there is nothing to
  // find) and into the one that settles fewer (which finds solutions sooner where they are
  // scattered), each pairing in every four turns. The budget doubles every turn until one
  // finishes, a shallow turn taking a share of it; the last turn has none, so that a budget
  // cannot overflow. The first shallow turn may pause once (pause_first_shallow): its search
  // stays as it was, and the next NextTurn goes on with it.
  const int turn = next_turn_;
  const bool last = turn_budget_ > std::numeric_limits<unsigned long long>::max() / 4;
  const bool shallow = turn % 2 == 0;
  const unsigned long long budget = shallow ? ShallowBudget(turn, turn_budget_) : turn_budget_;
  const TTurn run{shallow ? kShallowDepth : kEveryDepth, std::nullopt,
                  last ? std::nullopt : std::optional(budget), turn % 4 == 1 || turn % 4 == 2};
  std::optional<TProbeOutcome> outcome;
  if (turn == 0 && !paused_ && !last && tuning_.pause_first_shallow &&
      tuning_.first_shallow_pause < tuning_.first_shallow_share) {
    // The first part of the first shallow turn; the next NextTurn goes on with it.
    TTurn part = run;
    part.most_work = std::max<unsigned long long>(
        1, static_cast<unsigned long long>(tuning_.first_shallow_pause *
                                           static_cast<double>(turn_budget_)));
    outcome = Run(question_, bound_, keep_, part);
    if (!outcome) {
      paused_ = true;
      return outcome;
    }
  } else {
    outcome = Run(question_, bound_, keep_, run, paused_);
  }
  paused_ = false;
  ++next_turn_;
  turn_budget_ *= 2;
  return outcome;
}

std::optional<TProbeOutcome> TProbeSearch::Run(const std::vector<TCellSet>& cells,
                                               const std::optional<TCount>& bound, std::size_t keep,
                                               const TTurn& turn, bool resume) {
  TProbeOutcome& outcome = running_;
  // Counted in a machine word, which no search lives long enough to overflow.
  unsigned long long& found = found_;
  if (!resume) {
    outcome = TProbeOutcome{};
    found = 0;
    frames_.clear();
    dead_ends_ = 0;
    work_ = 0;
    events_ = 0;
    work_at_event_ = 0;
    gave_up_on_stretch_ = false;
    probe_depth_ = turn.probe_depth;
    fewer_first_ = turn.fewer_first;
    scoring_every_cell_ = false;
    score_at_dead_end_ = few_ && tuning_.score_every_cell && turn.probe_depth > kShallowDepth;
    cells_.Load(cells);
  }
  const auto reached_bound = [&] { return bound && TCount{found} >= *bound; };
  const auto take = [&] {
    ++found;
    if (outcome.kept.size() < keep) outcome.kept.push_back(cells_.Cells());
    if (progress_ != nullptr && found % kFoundBetweenReports == 0)
      progress_->CountedSoFar(TCount{found});
    // Two are enough, and the second is not shown: it may be one switch away from the first.
    if (found == 1 && keep < 2 && tuning_.switch_second && dead_ends_ >= kDeadEndsBeforeSwitch &&
        bound && *bound == TCount{2}) {
      if (std::optional<std::vector<TCellSet>> second =
              SwitchedSolution(puzzle_, cells_.Cells(), cells)) {
        ++found;
        if (outcome.kept.size() < keep) outcome.kept.push_back(std::move(*second));
      }
    }
  };
  if (resume) {
    // Going on where the turn paused: its frames, cells and counts are as it left them.
  } else if (reached_bound()) {
    outcome.end = TSearchEnd::kReachedMax;
  } else if (cells_.Propagate() && Visit() == TVisit::kSolution) {
    take();
  }
  while (!frames_.empty() && !reached_bound()) {
    if (Stopped()) {
      outcome.end = TSearchEnd::kStopped;
      break;
    }
    // Plain guessing goes on while it finds solutions; it gives up when dead ends outrun them.
    if (turn.most_dead_ends && dead_ends_ > *turn.most_dead_ends + kDeadEndsPerSolution * found)
      return std::nullopt;
    // Giving up leaves the turn as it is, for a resumed Run to go on with.
    if (turn.most_work && work_ > *turn.most_work + kWorkPerSolutionPerCell * open_cells_ * found)
      return std::nullopt;
    if (turn.most_stretch) {
      if (dead_ends_ + found != events_) {
        events_ = dead_ends_ + found;
        work_at_event_ = work_;
      } else if (work_ - work_at_event_ > *turn.most_stretch) {
        gave_up_on_stretch_ = true;
        return std::nullopt;
      }
    }
    if (score_at_dead_end_ && dead_ends_ > 0) {
      // At its first dead end, with nothing found yet (so nothing is lost), the turn starts
      // again from its node, branching on every open cell's score from there on: a straight
      // way down to the solutions of an easy puzzle does not pay for the scores.
      score_at_dead_end_ = false;
      if (found == 0) {
        scoring_every_cell_ = true;
        cells_.Undo(frames_.front().mark);
        frames_.clear();
        if (Visit() == TVisit::kSolution) take();
        continue;
      }
    }
    TFrame& frame = frames_.back();
    cells_.Undo(frame.mark);
    if (frame.tried == 2) {
      frames_.pop_back();
      continue;
    }
    const TCellSet value = frame.tried == 0 ? frame.first : Other(frame.first);
    ++frame.tried;
    cells_.Set(frame.cell, value);
    ++work_;
    if (!cells_.Propagate()) {
      ++dead_ends_;
      continue;
    }
    if (Visit() == TVisit::kSolution) take();
  }
  // Also with no frame left: the stop may have cut short the propagation at the root.
  if (Stopped()) outcome.end = TSearchEnd::kStopped;
  if (outcome.end == TSearchEnd::kComplete && reached_bound())
    outcome.end = TSearchEnd::kReachedMax;
  outcome.found = found;
  // Plain guessing branches on the first unknown cell, a run first: the listing's own order.
  if (turn.probe_depth == 0 && found > 0) outcome.in_order_until = cells.size();
  return std::move(outcome);
}
