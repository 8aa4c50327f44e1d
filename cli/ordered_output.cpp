#include "cli/ordered_output.h"

#include "cli/wide_pipe.h"
#include "cli/write_all.h"

#include <algorithm>
#include <cerrno>
#include <utility>

TOrderedOutput::TOrderedOutput(std::FILE* out, std::FILE* err, std::size_t files, std::size_t ahead,
                               TStopSignal& on_failure)
    : out_(out), err_(err), ahead_(ahead), on_failure_(on_failure), files_(files) {}

bool TOrderedOutput::WaitToStart(std::size_t file) {
  std::unique_lock lock(mutex_);
  turn_.wait(lock, [&] { return closed_ || file < turn_file_ + ahead_; });
  return !closed_;
}

bool TOrderedOutput::Write(std::size_t file, TPieceKind kind, std::string_view text) {
  std::unique_lock lock(mutex_);
  if (closed_) return false;
  TFile& held = files_[file];
  // A long listing in its turn is most of what is written: no copy of it is made.
  if (file == turn_file_ && held.held.empty()) {
    lock.unlock();
    if (Emit(kind, text)) return true;
    Close();
    return false;
  }
  held.held_bytes += text.size();
  held_bytes_ += text.size();
  most_held_ = std::max(most_held_, held_bytes_);
  held.held.push_back({kind, std::string(text)});
  turn_.wait(lock,
             [&] { return closed_ || file == turn_file_ || held.held_bytes <= kHeldPerFile; });
  if (closed_) return false;
  if (file != turn_file_) return true;
  std::vector<TPiece> pieces = TakeHeld(held);
  lock.unlock();
  if (Emit(pieces)) return true;
  Close();
  return false;
}

void TOrderedOutput::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  turn_.notify_all();
}

void TOrderedOutput::Finish(std::size_t file, bool last) {
  std::unique_lock lock(mutex_);
  files_[file].finished = true;
  files_[file].last = last;
  // Whoever finishes the file whose turn it is writes out the files after it that are done.
  while (file == turn_file_ && turn_file_ < files_.size() && files_[turn_file_].finished &&
         !closed_) {
    TFile& done = files_[turn_file_];
    std::vector<TPiece> pieces = TakeHeld(done);
    const bool ends_output = done.last;
    lock.unlock();
    const bool written = Emit(pieces);
    lock.lock();
    if (!written || ends_output) closed_ = true;
    file = ++turn_file_;
  }
  turn_.notify_all();
}

int TOrderedOutput::WriteError() {
  std::lock_guard lock(mutex_);
  return write_error_;
}

std::size_t TOrderedOutput::MostHeld() {
  std::lock_guard lock(mutex_);
  return most_held_;
}

std::vector<TOrderedOutput::TPiece> TOrderedOutput::TakeHeld(TFile& file) {
  std::vector<TPiece> pieces = std::move(file.held);
  file.held.clear();
  held_bytes_ -= file.held_bytes;
  file.held_bytes = 0;
  return pieces;
}

bool TOrderedOutput::Emit(const std::vector<TPiece>& pieces) {
  for (const TPiece& piece : pieces)
    if (!Emit(piece.kind, piece.text)) return false;
  return true;
}

bool TOrderedOutput::Emit(TPieceKind kind, std::string_view text) {
  std::FILE* stream = kind == TPieceKind::kErr ? err_ : out_;
  std::unique_lock<std::mutex> quiet;  // no progress line drawn over what is written
  if (progress_line_ != nullptr) quiet = progress_line_->Quiet();
  // Like head: a blank line between one file's listing and the next.
  const bool blank_line_written = kind != TPieceKind::kHeader ||
                                  !std::exchange(header_written_, true) || WriteAll(stream, "\n");
  const bool written = blank_line_written && WriteAll(stream, text) && std::fflush(stream) == 0;
  if (written && stream == out_ && out_bytes_ < kLongOutput) {
    out_bytes_ += text.size();
    if (out_bytes_ >= kLongOutput) WidenPipe(out_, kPipeBytes);
  }
  // A message that cannot be written has nowhere else to go; a listing stops the run.
  if (!written && stream == out_) {
    const int error = errno;
    std::lock_guard lock(mutex_);
    if (write_error_ == 0) write_error_ = error;
    on_failure_.Request();
    return false;
  }
  return true;
}
