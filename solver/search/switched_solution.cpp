#include "solver/search/switched_solution.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

// Moves looked at, at most, for each cell: far more than any picture people draw has, and a
// bound on the time where many runs of one cell lie far apart in long lines.
constexpr std::size_t kMostMovesPerCell = 16;

// A move of a line: its run cell `from` becomes a gap and its gap cell `to` a run, keeping the
// line's runs: a run shifted by one cell, or a run of one cell moved to a gap cell with gaps on
// both sides, past runs of one cell only. (A run split in two while two others join keeps the
// runs too, seldom: such moves are left out.)
struct TMove {
  int from;
  int to;
};

// The moves of a line whose cells (true: a run cell) are `line`, among the cells `open` in the
// question. Appends to `moves`.
void LineMoves(const std::vector<bool>& line, const std::vector<bool>& open,
               std::vector<TMove>& moves) {
  const int n = static_cast<int>(line.size());
  const auto run = [&line, n](int i) {
    return i >= 0 && i < n && line[static_cast<std::size_t>(i)];
  };
  const auto is_open = [&open](int i) { return open[static_cast<std::size_t>(i)]; };
  for (int first = 0; first < n;) {
    if (!run(first)) {
      ++first;
      continue;
    }
    int last = first;
    while (run(last + 1)) ++last;
    // Shifted by one: the cell past the run must not touch the next run.
    if (last + 1 < n && !run(last + 2) && is_open(first) && is_open(last + 1))
      moves.push_back({first, last + 1});
    if (first >= 1 && !run(first - 2) && is_open(last) && is_open(first - 1))
      moves.push_back({last, first - 1});
    if (first == last && is_open(first)) {
      // A run of one cell: to any gap cell not next to a run, past runs of one cell only.
      for (int step : {1, -1}) {
        for (int to = first + 2 * step; to >= 0 && to < n; to += step) {
          if (run(to)) {
            if (run(to + step)) break;  // a longer run: nothing past it keeps the order
            continue;
          }
          const bool apart = (!run(to - 1) || to - 1 == first) && (!run(to + 1) || to + 1 == first);
          if (apart && is_open(to)) moves.push_back({first, to});
        }
      }
    }
    first = last + 1;
  }
}

void RunsOf(const std::vector<bool>& line, TRuns& runs) {
  runs.clear();
  int length = 0;
  for (bool cell : line) {
    if (cell) {
      ++length;
    } else if (length > 0) {
      runs.push_back(length);
      length = 0;
    }
  }
  if (length > 0) runs.push_back(length);
}

}  // namespace

std::optional<std::vector<TCellSet>> SwitchedSolution(const TPuzzle& puzzle,
                                                      const std::vector<TCellSet>& solution,
                                                      const std::vector<TCellSet>& question) {
  const int width = puzzle.width;
  const int height = puzzle.height;
  const auto at = [width](int row, int column) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(column);
  };
  // Row moves by (row, from, to); column moves by (column, from) then to.
  const auto key = [](int line, int from, int to) {
    return (static_cast<std::uint64_t>(line) << 40) | (static_cast<std::uint64_t>(from) << 20) |
           static_cast<std::uint64_t>(to);
  };
  std::unordered_set<std::uint64_t> row_moves;
  std::unordered_set<std::uint64_t> column_moves;
  std::vector<std::pair<int, TMove>> rows_moved;  // (row, move), to try in turn
  std::vector<bool> line;
  std::vector<bool> open;
  std::vector<TMove> moves;
  const std::size_t most_moves = kMostMovesPerCell * solution.size();
  std::size_t moves_found = 0;
  for (int row = 0; row < height; ++row) {
    line.assign(static_cast<std::size_t>(width), false);
    open.assign(static_cast<std::size_t>(width), false);
    for (int column = 0; column < width; ++column) {
      line[static_cast<std::size_t>(column)] = solution[at(row, column)] == kMayBeRun;
      open[static_cast<std::size_t>(column)] = question[at(row, column)] == kUnknown;
    }
    moves.clear();
    LineMoves(line, open, moves);
    moves_found += moves.size();
    if (moves_found > most_moves) return std::nullopt;
    for (const TMove& move : moves) {
      row_moves.insert(key(row, move.from, move.to));
      rows_moved.emplace_back(row, move);
    }
  }
  std::vector<std::vector<std::vector<int>>> column_tos(static_cast<std::size_t>(width));
  for (int column = 0; column < width; ++column) {
    line.assign(static_cast<std::size_t>(height), false);
    open.assign(static_cast<std::size_t>(height), false);
    for (int row = 0; row < height; ++row) {
      line[static_cast<std::size_t>(row)] = solution[at(row, column)] == kMayBeRun;
      open[static_cast<std::size_t>(row)] = question[at(row, column)] == kUnknown;
    }
    moves.clear();
    LineMoves(line, open, moves);
    moves_found += moves.size();
    if (moves_found > most_moves) return std::nullopt;
    std::vector<std::vector<int>>& tos = column_tos[static_cast<std::size_t>(column)];
    tos.assign(static_cast<std::size_t>(height), {});
    for (const TMove& move : moves) {
      column_moves.insert(key(column, move.from, move.to));
      tos[static_cast<std::size_t>(move.from)].push_back(move.to);
    }
  }
  const auto keeps_clue = [&](const std::vector<TCellSet>& cells, bool row, int index) {
    const int length = row ? width : height;
    line.assign(static_cast<std::size_t>(length), false);
    for (int i = 0; i < length; ++i)
      line[static_cast<std::size_t>(i)] = cells[row ? at(index, i) : at(i, index)] == kMayBeRun;
    const TRuns& clue = row ? puzzle.rows[static_cast<std::size_t>(index)]
                            : puzzle.columns[static_cast<std::size_t>(index)];
    TRuns runs;
    RunsOf(line, runs);
    return runs == clue || (runs.empty() && clue.size() == 1 && clue[0] == 0);
  };
  // Row r1 moves its run cell from c1 to c2, column c1 from r1 to r2, row r2 from c2 to c1 and
  // column c2 from r2 to r1: the four corners change places.
  for (const auto& [r1, move] : rows_moved) {
    const int c1 = move.from;
    const int c2 = move.to;
    for (int r2 : column_tos[static_cast<std::size_t>(c1)][static_cast<std::size_t>(r1)]) {
      if (row_moves.count(key(r2, c2, c1)) == 0 || column_moves.count(key(c2, r2, r1)) == 0)
        continue;
      std::vector<TCellSet> switched = solution;
      switched[at(r1, c1)] = kMayBeGap;
      switched[at(r1, c2)] = kMayBeRun;
      switched[at(r2, c2)] = kMayBeGap;
      switched[at(r2, c1)] = kMayBeRun;
      if (keeps_clue(switched, true, r1) && keeps_clue(switched, true, r2) &&
          keeps_clue(switched, false, c1) && keeps_clue(switched, false, c2))
        return switched;
    }
  }
  return std::nullopt;
}
