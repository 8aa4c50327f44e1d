// The output of puzzles solved at once on several threads, written in the order of their files
// as if they had been solved one after another. The file whose turn it is writes straight to
// the streams; the others hold what they write until their turn, each at most kHeldPerFile
// bytes (a file that has more waits), and no file starts more than `ahead` files after the one
// whose turn it is, so memory stays bounded however long the listings are.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/progress_line.h"
#include "solver/values/stop_signal.h"

// What a piece of a file's output is.
enum class TPieceKind {
  kOut,     // listing text, to standard output
  kHeader,  // "==> FILE <==" to standard output, after a blank line when a header came before
  kErr      // a message, to standard error
};

class TOrderedOutput {
 public:
  static constexpr std::size_t kHeldPerFile = std::size_t{4} << 20;
  /// Once this much has gone to standard output, its pipe (where it is one) is widened to
  /// kPipeBytes: a long listing through a pipe goes faster in bigger turns.
  static constexpr std::size_t kLongOutput = std::size_t{1} << 20;
  static constexpr int kPipeBytes = 1 << 20;

  /// Raises on_failure when a write to standard output fails, so that every job stops.
  TOrderedOutput(std::FILE* out, std::FILE* err, std::size_t files, std::size_t ahead,
                 TStopSignal& on_failure);

  /// A progress line on the terminal, erased before each write (none: no line).
  void SetProgressLine(TProgressLine* line) { progress_line_ = line; }

  /// Waits until file (from 0) may start; false when nothing more will be written.
  bool WaitToStart(std::size_t file);

  /// Adds a piece of file's output: written at once in its turn, straight from text when the
  /// file holds nothing, else held as a copy (waiting while the file holds too much). False when
  /// nothing more will be written: a write failed, or a file before it was the last.
  bool Write(std::size_t file, TPieceKind kind, std::string_view text);

  /// The file has written all it will. With `last`, nothing after its output is written (the
  /// run passes false: after Ctrl-C every file begun is still written, in order).
  void Finish(std::size_t file, bool last);

  /// The error number of the first failed write to standard output, or 0.
  int WriteError();

  /// The most bytes held at once, by all files together.
  std::size_t MostHeld();

 private:
  struct TPiece {
    TPieceKind kind;
    std::string text;
  };
  struct TFile {
    std::vector<TPiece> held;
    std::size_t held_bytes = 0;
    bool finished = false;
    bool last = false;
  };

  // Writes the pieces to the streams; only the thread whose turn it is calls it. False when
  // standard output refused them.
  bool Emit(const std::vector<TPiece>& pieces);
  bool Emit(TPieceKind kind, std::string_view text);
  // After a refused write: nothing more is written, and every waiting file hears so.
  void Close();
  // Takes the file's held pieces, leaving it none.
  std::vector<TPiece> TakeHeld(TFile& file);

  std::FILE* out_;
  std::FILE* err_;
  std::size_t ahead_;
  TStopSignal& on_failure_;
  std::mutex mutex_;
  std::condition_variable turn_;
  std::vector<TFile> files_;
  std::size_t held_bytes_ = 0;  // by all files together
  std::size_t most_held_ = 0;
  std::size_t turn_file_ = 0;  // the file whose output goes out now; all before it are written
  bool closed_ = false;        // nothing more is written
  int write_error_ = 0;
  bool header_written_ = false;  // touched only by the thread whose turn it is
  std::size_t out_bytes_ = 0;    // written to standard output, until it is widened; the same
  TProgressLine* progress_line_ = nullptr;
};
