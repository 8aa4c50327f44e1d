// The web page's core deciding one puzzle file as `nonolist-cli --max 2 --count` does, compiled
// to WebAssembly as the page's core is (one thread, the CDCL engine built from CaDiCaL's source)
// and run under node by bench/web_decide.py, which gives each run a process of its own and a
// timeout. Prints the answer and the seconds the search took, without node's start.
//
//   node build-web/web/web_decide.js [--tuning page|no-cdcl|cdcl-at-once] FILE
//
// The tunings: the page's (the CDCL engine taking turns with the probing search), the probing
// search alone, and the CDCL engine alone from the first question.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "puzzle/formats/file_reading.h"
#include "solver/search/cell_search.h"

namespace {

class TNoSink final : public TSolutionSink {
 public:
  bool Take(const TGrid&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  std::string tuning_name = "page";
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--tuning" && i + 1 < argc)
      tuning_name = argv[++i];
    else
      file = arg;
  }
  TCellSearchTuning tuning;
  if (tuning_name == "no-cdcl") {
    tuning.cdcl.use = TCdclUse::kNever;
  } else if (tuning_name == "cdcl-at-once") {
    tuning.cdcl.use = TCdclUse::kAtOnce;
  } else if (tuning_name != "page" || file.empty()) {
    std::fprintf(stderr, "usage: web_decide [--tuning page|no-cdcl|cdcl-at-once] FILE\n");
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const auto read = ReadPuzzleFile(content.str(), file);
  if (const auto* refusal = std::get_if<TFileRefusal>(&read)) {
    std::fprintf(stderr, "%s\n", refusal->text.c_str());
    return 1;
  }
  TNoSink sink;
  const double start = emscripten_get_now();
  const TSearchOutcome outcome = CellSearch(std::get<TPuzzle>(read), sink,
                                            TSearchLimits{TCount{0}, TCount{2}}, nullptr, tuning);
  const double seconds = (emscripten_get_now() - start) / 1000;
  const std::string answer =
      (outcome.end == TSearchEnd::kReachedMax ? ">=" : "") + Decimal(outcome.found);
  std::printf("%s %.4f\n", answer.c_str(), seconds);
  return 0;
}
