// What an author's check costs beside deciding: every puzzle file given is decided (what
// `nonolist-cli --max 2 --count` does) and checked (`--check`) in this process, and the seconds
// (the better of two runs) are printed with their ratio, then how that check's time splits into
// its parts: the verdict, the logic (probing), and with several solutions the questions that find
// the cells that differ and the exact count. Not a test: the figures depend on the machine.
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

// The seconds from its making to each part of the check told: the verdict, the logic, the cells.
class TPartClock final : public TCheckProgress {
 public:
  void VerdictKnown(const TPuzzleCheck&) override { verdict = Now(); }
  void LogicKnown(const TPuzzleCheck&) override { logic = Now(); }
  void CellsKnown(const TPuzzleCheck&) override { cells = Now(); }
  double Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double verdict = -1;
  double logic = -1;
  double cells = -1;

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
      "# then the check's later parts in that run, each after the one before: logic = line\n"
      "# logic's report and probing, differ = the search for the cells that differ\n"
      "# (questions: solutions asked for), count = the exact count; > a part cut short\n");
  std::printf("%-34s %7s %-26s %9s %9s %9s %7s %9s %9s %9s %9s %6s\n", "puzzle", "size", "verdict",
              "decide", "told", "check", "ratio", "logic", "differ", "count", "questions", "?");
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
    // The parts' seconds in the better of the runs (the last one when neither finished): the
    // verdict told, then the logic, the cells that differ and the count, each after the last.
    TPartClock parts;
    double best_run = -1;
    const double checked = Best(timeout, [&](const TStopSignal* stop) {
      TPartClock clock;
      TPuzzleCheck whole = CheckPuzzle(puzzle, false, stop, &clock);
      const double seconds = clock.Now();
      const bool finished = whole.unanswered == TCheckPart::kNone;
      if (!finished || best_run < 0 || seconds < best_run) {
        parts = clock;
        if (finished) best_run = seconds;
      }
      if (!finished) return false;
      check = std::move(whole);
      return true;
    });
    // A part's seconds, from `from` to `to` (negative: not reached), or the run's end.
    const auto part = [&](double from, double to) -> std::string {
      if (from < 0) return "-";
      if (to < 0) return checked < 0 ? ">" : Seconds(best_run - from, timeout);
      return Seconds(to - from, timeout);
    };
    std::string logic_seconds = part(parts.verdict, parts.logic);
    std::string cells_seconds = "-";
    std::string count_seconds = "-";
    std::string questions = "-";
    std::string differing = "-";
    if (!check || check->verdict == TVerdict::kSeveral) {
      cells_seconds = part(parts.logic, parts.cells);
      count_seconds = part(parts.cells, -1);
    }
    if (check && check->verdict == TVerdict::kSeveral) {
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
    std::printf("%-34s %7s %-26s %9s %9s %9s %7s %9s %9s %9s %9s %6s\n", name.c_str(), size.c_str(),
                check ? VerdictText(*check).c_str() : "-", Seconds(decide, timeout).c_str(),
                Seconds(parts.verdict, timeout).c_str(), Seconds(checked, timeout).c_str(),
                ratio.c_str(), logic_seconds.c_str(), cells_seconds.c_str(), count_seconds.c_str(),
                questions.c_str(), differing.c_str());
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
