// One file's output: its listing or count, its header and its messages, handed in pieces to the
// ordered output of the whole run. Listing lines are gathered into pieces of some kilobytes, so
// that a listing of millions of lines is written in few calls; solutions that come slowly go on
// at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/hand_on_clock.h"
#include "cli/ordered_output.h"
#include "puzzle/listing.h"

class TFileOutput final : public TSolutionListing, public TTextOutput {
 public:
  TFileOutput(TOrderedOutput& output, std::size_t file) : output_(output), file_(file) {
    buffer_.reserve(kPieceSize + 256);
  }

  void Clear() override {}  // lines already written stay written; nothing is written before
  void Append(std::string_view line) override {
    buffer_.append(line);
    buffer_.push_back('\n');
    if (buffer_.size() >= kPieceSize) Flush();
  }
  void AppendLines(std::string_view text) override {  // a whole solution: one piece
    buffer_.append(text);
    if (buffer_.size() >= kPieceSize || hand_on_.Due()) Flush();
  }
  void Write(std::string_view text) override {
    buffer_.append(text);
    if (buffer_.size() >= kPieceSize) Flush();
  }
  bool Accepting() const override { return accepting_; }

  /// "==> FILE <==" over a listing, after a blank line when another came before.
  void Header(const std::string& line) { Put(TPieceKind::kHeader, line + "\n"); }

  /// A message line, to standard error, after what was listed before it.
  void Message(const std::string& line) { Put(TPieceKind::kErr, line + "\n"); }

  /// Hands on what is gathered; false once the output refuses more.
  bool Flush() {
    if (!buffer_.empty()) {
      // Written from the buffer (or copied when held), which keeps its room for the next piece.
      if (accepting_) accepting_ = output_.Write(file_, TPieceKind::kOut, buffer_);
      buffer_.clear();
    }
    return accepting_;
  }

 private:
  static constexpr std::size_t kPieceSize = std::size_t{1} << 16;

  void Put(TPieceKind kind, const std::string& text) {
    if (Flush()) accepting_ = output_.Write(file_, kind, text);
  }

  TOrderedOutput& output_;
  std::size_t file_;
  std::string buffer_;
  THandOnClock hand_on_;  // when a slow listing's solutions go on before the piece is full
  bool accepting_ = true;
};
