// Where a listing goes: an ordered list of text lines (UTF-8) that is appended to and never
// read back. The window shows it in its listing box; the command line streams it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TSolutionListing {
 public:
  virtual ~TSolutionListing() = default;
  virtual void Clear() = 0;                        // empties the listing
  virtual void Append(std::string_view line) = 0;  // adds one line at the end
  /// Adds several lines at once: `text` is each line followed by "\n". The same as Append for
  /// each line; a listing that keeps only bytes takes the text in one piece.
  virtual void AppendLines(std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      Append(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
  }
  /// False once lines can no longer be kept (an output that failed): listing more is useless.
  virtual bool Accepting() const { return true; }
};

// A listing held in memory, line by line.
class TLineList final : public TSolutionListing {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

// Where text goes piece by piece, for outputs whose lines are built from many pieces (a JSON
// object is one line however many solutions it holds).
class TTextOutput {
 public:
  virtual ~TTextOutput() = default;
  virtual void Write(std::string_view text) = 0;  // adds text at the end, line ends included
  /// False once text can no longer be kept (an output that failed): writing more is useless.
  virtual bool Accepting() const { return true; }
};

// Text held in memory.
class TTextBuffer final : public TTextOutput {
 public:
  void Write(std::string_view piece) override { text.append(piece); }

  std::string text;
};
