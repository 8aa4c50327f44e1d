// The line solver against the plain definition: enumerate every line of the length, keep those
// that show the runs and agree with the known cells, and see which values each cell can take;
// and its two ways (one word a set of positions, byte tables) against each other on long lines;
// and long lines whose runs leave few cells over against their arrangements, listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference/line_arrangements.h"
#include "solver/lines/line_solver.h"
#include "solver/lines/short_line_solver.h"

namespace {

TRuns RunsOf(uint32_t line, int length) {
  TRuns runs;
  int run = 0;
  for (int i = 0; i < length; ++i) {
    if ((line >> i) & 1u) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

// What every agreeing line allows each cell; nothing when no line agrees.
std::optional<std::vector<TCellSet>> PlainSolve(const TRuns& runs,
                                                const std::vector<TCellSet>& known) {
  const int length = static_cast<int>(known.size());
  std::vector<TCellSet> allowed(known.size(), 0);
  bool any = false;
  for (uint32_t line = 0; line < (1u << length); ++line) {
    if (RunsOf(line, length) != runs) continue;
    bool agrees = true;
    for (int i = 0; i < length && agrees; ++i) {
      agrees = (known[static_cast<std::size_t>(i)] & (((line >> i) & 1u) ? kMayBeRun : kMayBeGap));
    }
    if (!agrees) continue;
    any = true;
    for (int i = 0; i < length; ++i)
      allowed[static_cast<std::size_t>(i)] |= ((line >> i) & 1u) ? kMayBeRun : kMayBeGap;
  }
  if (!any) return std::nullopt;
  return allowed;
}

std::string Drawn(const std::vector<TCellSet>& cells) {
  std::string text;
  for (TCellSet cell : cells) text += ".RG?"[cell];
  return text;
}

// Every clue of every length up to 9, each against partial knowledge of its line: up to 6 cells,
// every knowledge of every cell (run, gap or open); beyond, random knowledge that comes from a
// line of the clue (so some agree) or from any line (so some do not).
TEST(LineSolverTest, AgreesWithEveryArrangement) {
  std::mt19937 random(7);  // 32-bit draws
  TLineSolver solver;
  constexpr int kLongestKnownEveryWay = 6;
  const auto check = [&solver](const TRuns& runs, std::vector<TCellSet> cells) {
    const std::vector<TCellSet> before = cells;
    const auto expected = PlainSolve(runs, before);
    const bool solved = solver.Solve(runs, cells);
    ASSERT_EQ(solved, expected.has_value()) << Drawn(before) << " length " << before.size();
    if (solved) {
      ASSERT_EQ(Drawn(cells), Drawn(*expected)) << "from " << Drawn(before);
    }
  };
  for (int length = 1; length <= 9; ++length) {
    std::vector<TRuns> clues_seen;
    for (uint32_t source = 0; source < (1u << length); ++source) {
      const TRuns runs = RunsOf(source, length);
      if (length <= kLongestKnownEveryWay) {
        if (std::find(clues_seen.begin(), clues_seen.end(), runs) != clues_seen.end()) continue;
        clues_seen.push_back(runs);
        std::vector<TCellSet> cells(static_cast<std::size_t>(length), kUnknown);
        for (;;) {
          check(runs, cells);
          if (testing::Test::HasFatalFailure()) return;
          // The next knowledge, counting in base 3 over (open, run, gap).
          std::size_t i = 0;
          for (; i < cells.size() && cells[i] == kMayBeGap; ++i) cells[i] = kUnknown;
          if (i == cells.size()) break;
          cells[i] = cells[i] == kUnknown ? kMayBeRun : kMayBeGap;
        }
        continue;
      }
      for (int trial = 0; trial < 6; ++trial) {
        const uint32_t shown =
            trial % 2 == 0 ? source : static_cast<uint32_t>(random()) & ((1u << length) - 1);
        std::vector<TCellSet> cells(static_cast<std::size_t>(length), kUnknown);
        for (int i = 0; i < length; ++i) {
          if (random() % 3 == 0)
            cells[static_cast<std::size_t>(i)] = ((shown >> i) & 1u) ? kMayBeRun : kMayBeGap;
        }
        check(runs, cells);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// Lines too long to enumerate: the one-word solver against the byte tables, on every length it
// takes, with random clues and random knowledge, some of it from a line of the clue.
TEST(LineSolverTest, OneWordAndByteTablesAgree) {
  std::mt19937 random(11);  // 32-bit draws
  TLineSolver solver;
  for (int length = 1; length <= kLongestShortLine; ++length) {
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<bool> source(static_cast<std::size_t>(length));
      const auto density = 1 + random() % 9;
      for (int i = 0; i < length; ++i)
        source[static_cast<std::size_t>(i)] = random() % 10 < density;
      TRuns runs;
      for (int i = 0, run = 0; i <= length; ++i) {
        if (i < length && source[static_cast<std::size_t>(i)]) {
          ++run;
        } else if (run > 0) {
          runs.push_back(run);
          run = 0;
        }
      }
      const bool from_source = trial % 2 == 0;
      const auto known_in_ten = random() % 8;
      std::vector<TCellSet> cells(static_cast<std::size_t>(length), kUnknown);
      for (int i = 0; i < length; ++i) {
        if (random() % 10 >= known_in_ten) continue;
        const bool run = from_source ? source[static_cast<std::size_t>(i)] : random() % 2 == 0;
        cells[static_cast<std::size_t>(i)] = run ? kMayBeRun : kMayBeGap;
      }
      std::vector<TCellSet> by_table = cells;
      std::vector<TCellSet> by_word = cells;
      const bool table_solved = solver.SolveAnyLength(runs, by_table);
      const bool word_solved = SolveShortLine(runs, by_word);
      ASSERT_EQ(word_solved, table_solved) << Drawn(cells) << " length " << length;
      if (table_solved) {
        ASSERT_EQ(Drawn(by_word), Drawn(by_table)) << "from " << Drawn(cells);
      }
    }
  }
}

// Long lines whose ends are settled, as in a small picture inside a large grid: solved as the
// open middle they leave (one word when it is short) and as the whole line, the same. The ends
// are known from a line of the clue, so they hold gaps and whole runs; some clues are then
// changed, so that the ends no longer agree.
TEST(LineSolverTest, LongLinesSolveAsTheirOpenMiddle) {
  std::mt19937 random(13);  // 32-bit draws
  TLineSolver solver;
  const auto u = [](int i) { return static_cast<std::size_t>(i); };
  for (const int length : {kLongestShortLine + 1, 300, 999}) {
    for (int trial = 0; trial < 600; ++trial) {
      // The open middle: anywhere, from empty (every cell known) to the whole line.
      const int begin = static_cast<int>(random() % u(length + 1));
      const int end =
          trial % 13 == 0 ? begin : begin + static_cast<int>(random() % u(length - begin + 1));
      // Runs sparse or dense, inside the middle only or everywhere.
      const auto density = 1 + random() % 9;
      const bool runs_outside = trial % 3 != 0;
      std::vector<bool> source(u(length));
      for (int i = 0; i < length; ++i) {
        const bool may_run = runs_outside || (i >= begin && i < end);
        source[u(i)] = may_run && random() % 10 < density;
      }
      TRuns runs;
      for (int i = 0, run = 0; i <= length; ++i) {
        if (i < length && source[u(i)]) {
          ++run;
        } else if (run > 0) {
          runs.push_back(run);
          run = 0;
        }
      }
      if (trial % 5 == 0 && !runs.empty()) ++runs[random() % runs.size()];
      if (trial % 7 == 0 && !runs.empty()) runs.erase(runs.begin());
      if (trial % 11 == 0) runs.push_back(1);
      std::vector<TCellSet> cells(u(length));
      for (int i = 0; i < length; ++i) {
        const bool run = source[u(i)];
        const bool known = i < begin || i >= end || random() % 4 == 0;
        cells[u(i)] = !known ? kUnknown : run ? kMayBeRun : kMayBeGap;
      }
      std::vector<TCellSet> trimmed = cells;
      std::vector<TCellSet> whole = cells;
      const bool trimmed_solved = solver.Solve(runs, trimmed);
      const bool whole_solved = solver.SolveAnyLength(runs, whole);
      ASSERT_EQ(trimmed_solved, whole_solved) << Drawn(cells) << " length " << length;
      if (whole_solved) {
        ASSERT_EQ(Drawn(trimmed), Drawn(whole)) << "from " << Drawn(cells);
      }
    }
  }
}

// Long lines whose runs leave at most a few cells over (a checkerboard's lines leave none), so
// that their arrangements can be listed: the line solver and the runs' spans against them, with
// knowledge from an arrangement (so some agree) or from anywhere (so most do not).
TEST(LineSolverTest, LongTightLinesAgreeWithTheirArrangements) {
  std::mt19937 random(17);  // 32-bit draws
  TLineSolver solver;
  const auto u = [](int i) { return static_cast<std::size_t>(i); };
  for (const int length : {kLongestShortLine + 1, 300, 999}) {
    for (int trial = 0; trial < 120; ++trial) {
      // k runs of random lengths that leave `slack` cells over; few runs when slack is large.
      const int slack = static_cast<int>(random() % 4);
      const int most_runs = slack == 0 ? length / 2 : slack == 1 ? 60 : slack == 2 ? 12 : 5;
      const int k = 1 + static_cast<int>(random() % u(std::min(most_runs, (length + 1) / 2)));
      TRuns runs(u(k), 1);
      for (int left = length - slack - (2 * k - 1); left > 0; --left) ++runs[random() % u(k)];
      std::vector<std::vector<bool>> arrangements;
      std::optional<TRunStarts> starts = FirstArrangement(runs, length);
      ASSERT_TRUE(starts.has_value());
      std::vector<TRunStarts> all_starts;
      do {
        arrangements.push_back(CellsOf(runs, *starts, length));
        all_starts.push_back(*starts);
      } while (NextArrangementOf(runs, length, *starts));
      const std::vector<bool>& source = arrangements[random() % arrangements.size()];
      const bool from_source = trial % 3 != 0;
      const auto known_in_hundred = random() % (from_source ? 60 : 3);
      std::vector<TCellSet> cells(u(length), kUnknown);
      for (int i = 0; i < length; ++i) {
        if (random() % 100 >= known_in_hundred) continue;
        const bool run = from_source ? source[u(i)] : random() % 2 == 0;
        cells[u(i)] = run ? kMayBeRun : kMayBeGap;
      }
      std::vector<TCellSet> expected(u(length), 0);
      std::vector<TRunSpan> expected_spans(u(k), TRunSpan{length, -1});
      bool any = false;
      for (std::size_t a = 0; a < arrangements.size(); ++a) {
        bool agrees = true;
        for (int i = 0; i < length && agrees; ++i)
          agrees = (cells[u(i)] & (arrangements[a][u(i)] ? kMayBeRun : kMayBeGap)) != 0;
        if (!agrees) continue;
        any = true;
        for (int i = 0; i < length; ++i)
          expected[u(i)] |= arrangements[a][u(i)] ? kMayBeRun : kMayBeGap;
        for (int j = 0; j < k; ++j) {
          TRunSpan& span = expected_spans[u(j)];
          span.first_start = std::min(span.first_start, all_starts[a][u(j)] - 1);
          span.last_start = std::max(span.last_start, all_starts[a][u(j)] - 1);
        }
      }
      std::vector<TCellSet> solved = cells;
      ASSERT_EQ(solver.Solve(runs, solved), any) << Drawn(cells) << " length " << length;
      std::vector<TRunSpan> spans;
      ASSERT_EQ(solver.RunSpans(runs, cells, spans), any) << Drawn(cells);
      if (!any) continue;
      ASSERT_EQ(Drawn(solved), Drawn(expected)) << "from " << Drawn(cells);
      ASSERT_EQ(spans.size(), expected_spans.size());
      for (int j = 0; j < k; ++j) {
        ASSERT_EQ(spans[u(j)].first_start, expected_spans[u(j)].first_start) << "run " << j;
        ASSERT_EQ(spans[u(j)].last_start, expected_spans[u(j)].last_start) << "run " << j;
      }
    }
  }
}

}  // namespace
