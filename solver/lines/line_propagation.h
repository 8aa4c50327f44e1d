// What is known of a grid's cells, with the line solving that narrows it: setting a cell queues
// its row and column, and propagating solves queued lines until none changes. Every change is
// kept on a trail, so a search can go back to any earlier mark. When no line is longer than
// kLongestShortLine cells, each line is also kept as the sets of its cells that may be runs and
// may be gaps, which the line solver and the remembered results take as they are; a puzzle with
// a longer line is solved line by line from its cells, with nothing remembered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/lines/line_cache.h"
#include "solver/lines/line_solver.h"
#include "solver/lines/short_line_solver.h"
#include "solver/values/puzzle.h"
#include "solver/values/stop_signal.h"

class TLinePropagation {
 public:
  // Memory for remembered line results.
  static constexpr std::size_t kLineCacheBytes = std::size_t{16} << 20;

  explicit TLinePropagation(const TPuzzle& puzzle, bool remember_lines = true,
                            std::size_t cache_bytes = kLineCacheBytes);

  /// Starts again from `cells` (row by row) with an empty trail and every line queued.
  void Load(const std::vector<TCellSet>& cells);

  const std::vector<TCellSet>& Cells() const { return cells_; }
  TCellSet Cell(std::size_t cell) const { return cells_[cell]; }
  std::size_t CellCount() const { return cells_.size(); }

  /// Narrows a cell and queues its lines; the old value goes on the trail.
  void Set(std::size_t cell, TCellSet value);

  /// Solves queued lines, oldest first, until none changes; false at a dead end (the queue is
  /// then empty). Oldest first lets a line gather the changes of several crossing lines before
  /// it is solved again: about a seventh of the line solving of newest first on hard puzzles.
  /// Also false, the cells then only partly narrowed, once the stop signal given to StopWith is
  /// raised: the caller tells a stop from a dead end by that signal.
  bool Propagate();

  /// The signal Propagate looks at between lines, often enough to end within milliseconds
  /// at any size; none (the default) when it is never to stop.
  void StopWith(const TStopSignal* stop) { stop_ = stop; }

  /// Where the trail is now, and going back to such a point.
  std::size_t Mark() const { return trail_.size(); }
  void Undo(std::size_t mark);

  /// The cells changed since `mark`, oldest first.
  std::size_t ChangedCell(std::size_t index) const { return trail_[index].cell; }

  /// What line `line` (the rows, then the columns) holds, as a number: a change gives the line
  /// a number never given before and Undo gives the old one back, so a line with the number it
  /// had is as it was then.
  uint64_t LineVersion(int line) const { return versions_[static_cast<std::size_t>(line)]; }

  /// While on, the lines that Propagate solves are noted, each once; turning it on starts
  /// afresh.
  void NoteLinesSolved(bool on);
  const std::vector<int>& LinesSolved() const { return lines_solved_; }

 private:
  // Lines 0..height-1 are the rows, then the columns.
  std::size_t CellOf(int line, int i) const;
  void Enqueue(int line);
  const TRuns& RunsOf(int line) const;
  void SetMasks(int row, int column, TCellSet value);
  // Set, with the cell's row and column.
  void SetAt(std::size_t cell, int row, int column, TCellSet value);
  // Line solving of one line, setting the cells it settles; false at a dead end.
  bool PropagateLine(int line);
  bool PropagateMasks(int line);

  const TPuzzle& puzzle_;
  int width_;
  int height_;
  std::vector<TCellSet> cells_;
  // A changed cell, its old set, and its lines' old versions.
  struct TChange {
    uint32_t cell;
    uint16_t row;
    uint16_t column;
    TCellSet old;
    uint64_t row_version;
    uint64_t column_version;
  };
  std::vector<TChange> trail_;
  std::vector<uint64_t> versions_;  // by line
  // By line, its version when it was last solved: the line solver leaves a line as it would
  // solve it again, so a line queued with that version is passed over.
  static constexpr uint64_t kNeverSolved = ~uint64_t{0};
  std::vector<uint64_t> solved_version_;
  uint64_t next_version_ = 0;
  bool noting_ = false;
  uint32_t noting_round_ = 0;
  std::vector<uint32_t> noted_in_round_;  // by line
  std::vector<int> lines_solved_;
  std::vector<int> queue_;  // lines to solve again, oldest first
  std::vector<uint8_t> queued_;
  // Whether every line is short enough to be kept as masks, and the masks by line.
  bool masks_;
  std::vector<TLineMask> may_run_;
  std::vector<TLineMask> may_gap_;
  std::vector<TCellSet> buffer_;  // a longer line's cells
  TLineSolver line_solver_;
  bool remember_lines_;
  TLineCache cache_;
  const TStopSignal* stop_ = nullptr;
};
