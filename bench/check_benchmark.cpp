// What an author's check costs beside deciding: every puzzle file given is decided (what
// `nonolist-cli --max 2 --count` does) and checked (`--check`) in this process, and the seconds
// (the better of two runs) are printed with their ratio, then how the check's time splits for
// puzzles with several solutions: the exact count and the questions that find the cells that
// differ. Not a test: the figures depend on the machine.
//
//   build/bench/check_benchmark [--timeout SECONDS] [--cells] FILE...
//
// With --cells, only the search for the cells that differ is timed (the better of two runs),
// after the check's verdict and logic, for puzzles with several solutions.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "puzzle/check_words.h"
#include "puzzle/formats/file_reading.h"
#include "solver/analysis/puzzle_check.h"
#include "solver/search/solve.h"

namespace {

// Runs `work` with a stop signal raised after `timeout` seconds; its seconds, or a negative
// number when the timeout stopped it.
double Timed(double timeout, const std::function<bool(const TStopSignal*)>& work) {
  TStopSignal stop;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!finished.wait_for(lock, std::chrono::duration<double>(timeout), [&] { return done; }))
      stop.Request();
  });
  const auto start = std::chrono::steady_clock::now();
  const bool completed = work(&stop);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  finished.notify_one();
  watchdog.join();
  return completed ? seconds : -1;
}

// The better of two runs: the first one in a process also pays for warming up memory.
double Best(double timeout, const std::function<bool(const TStopSignal*)>& work) {
  const double first = Timed(timeout, work);
  if (first < 0) return first;
  const double second = Timed(timeout, work);
  return second < 0 ? first : std::min(first, second);
}

std::string Seconds(double seconds, double timeout) {
  char text[32];
  if (seconds < 0)
    std::snprintf(text, sizeof text, ">%g", timeout);
  else
    std::snprintf(text, sizeof text, "%.4f", seconds);
  return text;
}

// The seconds from its making to the check's verdict.
class TVerdictClock final : public TCheckProgress {
 public:
  void VerdictKnown(const TPuzzleCheck&) override {
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double seconds = -1;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::optional<TPuzzle> Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  auto read = ReadPuzzleFile(content.str(), file.substr(file.find_last_of('/') + 1));
  if (!std::holds_alternative<TPuzzle>(read)) return std::nullopt;
  return std::get<TPuzzle>(std::move(read));
}

// --cells: the search for the cells that differ alone, from the check's verdict and logic.
int TimeDifferingCells(double timeout, const std::vector<std::string>& files) {
  std::printf("# the search for the cells that differ, seconds, the better of two runs\n");
  std::printf("%-34s %7s %9s %9s %6s\n", "puzzle", "size", "differ", "questions", "?");
  double total = 0;
  for (const std::string& file : files) {
    const std::string name = file.substr(file.find_last_of('/') + 1);
    const std::optional<TPuzzle> puzzle = Read(file);
    if (!puzzle) {
      std::printf("%-34s refused\n", name.c_str());
      continue;
    }
    const std::string size = std::to_string(puzzle->width) + "x" + std::to_string(puzzle->height);
    // The verdict and logic only: the check stops once they are told.
    class TStopAtLogic final : public TCheckProgress {
     public:
      explicit TStopAtLogic(TStopSignal& stop) : stop_(stop) {}
      void LogicKnown(const TPuzzleCheck&) override { stop_.Request(); }

     private:
      TStopSignal& stop_;
    };
    TStopSignal at_logic_stop;
    TStopAtLogic at_logic(at_logic_stop);
    const TPuzzleCheck check = CheckPuzzle(*puzzle, false, &at_logic_stop, &at_logic);
    if (check.verdict != TVerdict::kSeveral || !check.probing) {
      std::printf("%-34s %7s %9s\n", name.c_str(), size.c_str(), "-");
      continue;
    }
    const std::vector<TCellSet>& known = check.probing->cells;
    TCellAgreement agreement;
    const double seconds = Best(timeout, [&](const TStopSignal* stop) {
      TEngineFinder finder(*puzzle);
      agreement = FindDifferingCells(*puzzle, known, check.solutions, finder, stop);
      return agreement.complete;
    });
    if (seconds >= 0) total += seconds;
    std::printf("%-34s %7s %9s %9zu %6zu\n", name.c_str(), size.c_str(),
                Seconds(seconds, timeout).c_str(), agreement.questions, agreement.differing);
    std::fflush(stdout);
  }
  std::printf("\nin all %.3f s (finished ones)\n", total);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double timeout = 60;
  bool cells_only = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--cells") {
      cells_only = true;
    } else if (arg == "--timeout" && i + 1 < argc) {
      timeout = std::atof(argv[++i]);
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s [--timeout SECONDS] [--cells] FILE...\n", argv[0]);
    return 2;
  }
  if (cells_only) return TimeDifferingCells(timeout, files);
  std::printf("# seconds in this process, the better of two runs (timeout %g s)\n", timeout);
  std::printf(
      "# decide = --max 2 --count, told = the check's verdict told, check = --check whole;\n"
      "# count and differ: the check's exact count and its search for the cells that differ\n"
      "# (questions: solutions asked for)\n");
  std::printf("%-34s %7s %-26s %9s %9s %9s %7s %9s %9s %9s %6s\n", "puzzle", "size", "verdict",
              "decide", "told", "check", "ratio", "count", "differ", "questions", "?");
  double decide_total = 0;
  double check_total = 0;
  std::vector<std::pair<double, std::string>> ratios;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string name = file.substr(file.find_last_of('/') + 1);
    const auto read = ReadPuzzleFile(content.str(), name);
    if (!std::holds_alternative<TPuzzle>(read)) {
      std::printf("%-34s refused\n", name.c_str());
      continue;
    }
    const TPuzzle& puzzle = std::get<TPuzzle>(read);
    const std::string size = std::to_string(puzzle.width) + "x" + std::to_string(puzzle.height);
    const double decide = Best(timeout, [&](const TStopSignal* stop) {
      return CountPuzzle(puzzle, TCount{2}, stop).end != TSearchEnd::kStopped;
    });
    std::optional<TPuzzleCheck> check;
    double verdict = -1;  // seconds to the verdict, the better of the runs that reached it
    const double checked = Best(timeout, [&](const TStopSignal* stop) {
      TVerdictClock clock;
      TPuzzleCheck whole = CheckPuzzle(puzzle, false, stop, &clock);
      if (clock.seconds >= 0 && (verdict < 0 || clock.seconds < verdict)) verdict = clock.seconds;
      if (whole.unanswered != TCheckPart::kNone) return false;
      check = std::move(whole);
      return true;
    });
    std::string count_seconds = "-";
    std::string differ_seconds = "-";
    std::string questions = "-";
    std::string differing = "-";
    if (check && check->verdict == TVerdict::kSeveral) {
      // The check's two longest parts, timed alone.
      count_seconds =
          Seconds(Timed(timeout,
                        [&](const TStopSignal* stop) {
                          return CountWithinBudgets(puzzle, stop).end != TSearchEnd::kStopped;
                        }),
                  timeout);
      const std::vector<TCellSet>& known =
          check->probing ? check->probing->cells : check->line_logic.cells;
      differ_seconds = Seconds(
          Timed(timeout,
                [&](const TStopSignal* stop) {
                  TEngineFinder finder(puzzle);
                  return FindDifferingCells(puzzle, known, check->solutions, finder, stop).complete;
                }),
          timeout);
      questions = std::to_string(check->agreement->questions);
      differing = std::to_string(check->agreement->differing);
    }
    std::string ratio = "-";
    if (decide >= 0 && checked >= 0) {
      decide_total += decide;
      check_total += checked;
      const double r = checked / std::max(decide, 1e-9);
      ratios.emplace_back(r, name);
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", r);
      ratio = text;
    }
    std::printf("%-34s %7s %-26s %9s %9s %9s %7s %9s %9s %9s %6s\n", name.c_str(), size.c_str(),
                check ? VerdictText(*check).c_str() : "-", Seconds(decide, timeout).c_str(),
                Seconds(verdict, timeout).c_str(), Seconds(checked, timeout).c_str(), ratio.c_str(),
                count_seconds.c_str(), differ_seconds.c_str(), questions.c_str(),
                differing.c_str());
    std::fflush(stdout);
  }
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    std::printf(
        "\n%zu puzzles: decide %.3f s, check %.3f s in all (%.1fx); ratio per puzzle: "
        "median %.1fx, largest %.1fx (%s)\n",
        ratios.size(), decide_total, check_total, check_total / std::max(decide_total, 1e-9),
        ratios[ratios.size() / 2].first, ratios.back().first, ratios.back().second.c_str());
  }
  return 0;
}
