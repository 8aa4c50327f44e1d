// What each help of the any-size search buys: every puzzle file given is decided (or counted,
// or listed) in this process with the search as it is and with each help turned off in turn,
// and the seconds (the better of two runs) are printed beside the ratio to the full search's,
// from the same run.
//
//   build/bench/tuning_benchmark [--task decide|count|list|first] [--timeout SECONDS]
//                                [--tunings NAME,NAME...] FILE...
//
// --tunings picks columns by their names (say "all,-probing"; "-cdcl+-probe reuse" is one column
// with both changes); all of them by default. Runs
// stopped at the timeout also measure how soon a search stops: the last line gives the slowest,
// from the stop signal to the search's return. The task "first" lists the first solution only: how
// soon the ordered walk gets to it; its last column, "find one", is the search as it is finding one
// solution in its own order (--max 1 --count), the time the walk's first solution is held to, with
// the ratio first / find one.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "puzzle/formats/puzzle_reading.h"
#include "solver/search/cell_search.h"
#include "solver/search/solve.h"

namespace {

struct TTuning {
  std::string name;
  std::function<void(TCellSearchTuning&)> change;
};

const std::vector<TTuning>& Tunings() {
  static const std::vector<TTuning> tunings = {
      {"all", [](TCellSearchTuning&) {}},
      {"-probing", [](TCellSearchTuning& t) { t.probe.probing = false; }},
      {"probe at once", [](TCellSearchTuning& t) { t.plain_dead_ends = 0; }},
      {"-shallow turns", [](TCellSearchTuning& t) { t.probe.shallow_turns = false; }},
      {"-agreement", [](TCellSearchTuning& t) { t.probe.agreement = false; }},
      {"-line cache", [](TCellSearchTuning& t) { t.probe.remember_lines = false; }},
      {"-probe reuse", [](TCellSearchTuning& t) { t.probe.reuse_probes = false; }},
      {"even shallow turns", [](TCellSearchTuning& t) { t.probe.shallow_share = 1; }},
      {"-full first", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 0; }},
      {"full first 16", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 16; }},
      {"full first 32", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 32; }},
      {"full first 64", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 64; }},
      {"full first 256", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 256; }},
      {"full first 1024", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 1024; }},
      {"full first 4096", [](TCellSearchTuning& t) { t.probe.full_first_work_per_cell = 4096; }},
      {"-stretch", [](TCellSearchTuning& t) { t.probe.full_first_stretch_per_cell = 0; }},
      {"stretch 16", [](TCellSearchTuning& t) { t.probe.full_first_stretch_per_cell = 16; }},
      {"stretch 24", [](TCellSearchTuning& t) { t.probe.full_first_stretch_per_cell = 24; }},
      {"stretch 48", [](TCellSearchTuning& t) { t.probe.full_first_stretch_per_cell = 48; }},
      {"-full first goes on", [](TCellSearchTuning& t) { t.probe.full_first_goes_on = false; }},
      {"-score every cell", [](TCellSearchTuning& t) { t.probe.score_every_cell = false; }},
      {"as before full first",
       [](TCellSearchTuning& t) {
         t.probe.full_first_work_per_cell = 0;
         t.probe.score_every_cell = false;
       }},
      {"-shallow pause", [](TCellSearchTuning& t) { t.probe.pause_first_shallow = false; }},
      {"half first shallow turn",
       [](TCellSearchTuning& t) {
         t.probe.pause_first_shallow = false;
         t.probe.first_shallow_share = 0.5;
       }},
      {"-own order", [](TCellSearchTuning& t) { t.probe_when_counting = false; }},
      {"-find ahead", [](TCellSearchTuning& t) { t.find_before_walking = false; }},
      {"-parts", [](TCellSearchTuning& t) { t.count_parts = false; }},
      {"-cdcl", [](TCellSearchTuning& t) { t.cdcl.use = TCdclUse::kNever; }},
      {"-probe clauses", [](TCellSearchTuning& t) { t.cdcl.probe_literals = 0; }},
      {"cdcl at once -probe clauses",
       [](TCellSearchTuning& t) {
         t.cdcl.use = TCdclUse::kAtOnce;
         t.cdcl.probe_literals = 0;
       }},
      {"-switch", [](TCellSearchTuning& t) { t.probe.switch_second = false; }},
      {"-first on its own", [](TCellSearchTuning& t) { t.cdcl.first_on_its_own = false; }},
      {"product score",
       [](TCellSearchTuning& t) { t.probe.branch_score = TBranchScore::kProduct; }},
      {"min-max score", [](TCellSearchTuning& t) { t.probe.branch_score = TBranchScore::kMinMax; }},
      {"cdcl turns", [](TCellSearchTuning& t) { t.cdcl.use = TCdclUse::kPortfolio; }},
      {"cdcl at once", [](TCellSearchTuning& t) { t.cdcl.use = TCdclUse::kAtOnce; }},
      {"cdcl automaton",
       [](TCellSearchTuning& t) {
         t.cdcl.use = TCdclUse::kAtOnce;
         t.cdcl.encoding = TLineEncoding::kAutomaton;
       }},
      {"run starts", [](TCellSearchTuning& t) { t.cdcl.encoding = TLineEncoding::kRunStarts; }},
      {"cdcl run starts",
       [](TCellSearchTuning& t) {
         t.cdcl.use = TCdclUse::kAtOnce;
         t.cdcl.encoding = TLineEncoding::kRunStarts;
       }},
  };
  return tunings;
}

class TNoSink final : public TSolutionSink {
 public:
  bool Take(const TGrid&) override { return true; }
};

// The slowest stop seen: seconds from raising the stop signal at the timeout to the search's
// return.
double slowest_stop = 0;

// Seconds for one run, or a negative number when it ran past the timeout.
double TimeOne(const TPuzzle& puzzle, const TSearchLimits& limits, const TCellSearchTuning& tuning,
               double timeout, std::string& answer) {
  TStopSignal stop;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::chrono::steady_clock::time_point stopped_at;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!finished.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return done; })) {
      stopped_at = std::chrono::steady_clock::now();
      stop.Request();
    }
  });
  TNoSink sink;
  const auto start = std::chrono::steady_clock::now();
  const TSearchOutcome outcome = CellSearch(puzzle, sink, limits, &stop, tuning);
  const auto end = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(end - start).count();
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  finished.notify_one();
  watchdog.join();
  if (outcome.end == TSearchEnd::kStopped) {
    slowest_stop = std::max(slowest_stop, std::chrono::duration<double>(end - stopped_at).count());
    return -1;
  }
  answer = Decimal(outcome.found);
  if (outcome.end == TSearchEnd::kReachedMax) answer = ">=" + answer;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  std::string task = "decide";
  double timeout = 10;
  std::vector<std::string> files;
  std::vector<TTuning> tunings = Tunings();
  bool known_tunings = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--task" && i + 1 < argc) {
      task = argv[++i];
    } else if (arg == "--timeout" && i + 1 < argc) {
      timeout = std::atof(argv[++i]);
    } else if (arg == "--tunings" && i + 1 < argc) {
      tunings.clear();
      std::stringstream names(argv[++i]);
      for (std::string name; std::getline(names, name, ',');) {
        // Several names joined by "+" make one column with each of their changes.
        TTuning joined{name, [](TCellSearchTuning&) {}};
        std::stringstream parts(name);
        for (std::string part; std::getline(parts, part, '+');) {
          const auto named = std::find_if(Tunings().begin(), Tunings().end(),
                                          [&part](const TTuning& t) { return part == t.name; });
          if (named == Tunings().end()) {
            known_tunings = false;
            break;
          }
          joined.change = [before = joined.change, change = named->change](TCellSearchTuning& t) {
            before(t);
            change(t);
          };
        }
        tunings.push_back(joined);
      }
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty() || tunings.empty() || !known_tunings ||
      (task != "decide" && task != "count" && task != "list" && task != "first")) {
    std::fprintf(stderr,
                 "usage: %s [--task decide|count|list|first] [--timeout SECONDS] "
                 "[--tunings NAME,NAME...] FILE...\n",
                 argv[0]);
    return 2;
  }
  TSearchLimits limits;
  if (task == "decide") limits = {TCount{0}, TCount{2}};
  if (task == "count") limits = {TCount{0}, std::nullopt};
  if (task == "first") limits = {TCount{1}, TCount{1}};

  std::printf("# %s, seconds in this process (timeout %g s); ratio = time / first column\n",
              task.c_str(), timeout);
  std::printf("%-34s %-10s", "puzzle", "answer");
  for (const TTuning& tuning : tunings) std::printf(" %16s", tuning.name.c_str());
  if (task == "first") std::printf(" %22s", "find one (first/one)");
  std::printf("\n");
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const auto read = ReadPuzzle(content.str());
    const std::string name = file.substr(file.find_last_of('/') + 1);
    if (!std::holds_alternative<TPuzzle>(read)) {
      std::printf("%-34s refused\n", name.c_str());
      continue;
    }
    const TPuzzle& puzzle = std::get<TPuzzle>(read);
    std::string answer = "-";
    std::vector<double> seconds;
    for (const TTuning& tuning : tunings) {
      TCellSearchTuning chosen;
      tuning.change(chosen);
      // The better of two runs: the first one in a process also pays for warming up memory.
      const double first = TimeOne(puzzle, limits, chosen, timeout, answer);
      const double second = first < 0 ? first : TimeOne(puzzle, limits, chosen, timeout, answer);
      seconds.push_back(second < 0 ? second : std::min(first, second));
    }
    double find_one = 0;
    if (task == "first") {
      std::string found;
      const TSearchLimits one = {TCount{0}, TCount{1}};
      const double first = TimeOne(puzzle, one, {}, timeout, found);
      const double second = first < 0 ? first : TimeOne(puzzle, one, {}, timeout, found);
      find_one = second < 0 ? second : std::min(first, second);
    }
    std::printf("%-34s %-10s", name.c_str(), answer.c_str());
    for (std::size_t column = 0; column < seconds.size(); ++column) {
      const double s = seconds[column];
      char cell[32];
      if (s < 0)
        std::snprintf(cell, sizeof cell, ">%g", timeout);
      else if (seconds[0] > 0 && column > 0)
        std::snprintf(cell, sizeof cell, "%.4f (%.1fx)", s, s / seconds[0]);
      else
        std::snprintf(cell, sizeof cell, "%.4f", s);
      std::printf(" %16s", cell);
    }
    if (task == "first") {
      char cell[40];
      if (find_one < 0)
        std::snprintf(cell, sizeof cell, ">%g", timeout);
      else if (find_one > 0 && seconds[0] >= 0)
        std::snprintf(cell, sizeof cell, "%.4f (%.1fx)", find_one, seconds[0] / find_one);
      else
        std::snprintf(cell, sizeof cell, "%.4f", find_one);
      std::printf(" %22s", cell);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  if (slowest_stop > 0)
    std::printf(
        "# slowest stop: %.1f ms from the stop signal at the timeout to the search's return\n",
        1000 * slowest_stop);
  return 0;
}
