// nonolist-cli [FILE]: lists every solution of the puzzle in FILE (standard input when absent).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/clue_lines.h"
#include "cli/stream_listing.h"
#include "window/go_command.h"

namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& source, int line, const std::string& message) {
  std::cerr << "nonolist-cli: " << source;
  if (line > 0) std::cerr << ':' << line;
  std::cerr << ": " << message << '\n';
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: nonolist-cli [FILE]\n";
    return kBadInput;
  }
  std::string source = argc == 2 ? argv[1] : "-";
  std::string content;
  if (source == "-") {
    source = "standard input";
    content.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream file(source, std::ios::binary);
    if (!file) return Fail(source, 0, "cannot open the file");
    content.assign(std::istreambuf_iterator<char>(file), {});
  }

  auto parsed = ParseClueLines(content);
  if (const auto* error = std::get_if<TInputError>(&parsed)) {
    return Fail(source, error->line, error->message);
  }
  if (auto refusal = LoadClues(ClueBoxes(std::get<TClueTexts>(parsed)))) {
    return Fail(source, refusal->Box, refusal->Message);
  }
  TStreamListing listing(stdout);
  ListSolutions(listing);
  if (!listing.Flush()) {
    std::cerr << "nonolist-cli: cannot write the listing\n";
    return 1;
  }
  return 0;
}
