// Exact counts of n x n puzzles whose every clue is "1" (n! solutions), as `nonolist-cli
// --count` makes them: for each side given (10 to 25 when none is), the count, the seconds it
// took and the process's peak memory, each side in a process of its own so that its peak is its
// own. With --seconds S a count still going after S seconds is stopped, and its peak shown (a
// count past every budget goes on solution by solution for ever). Not a test: it prints figures,
// it does not pass or fail.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "solver/search/solve.h"

namespace {

TCount Factorial(int n) {
  TCount product = 1;
  for (int i = 2; i <= n; ++i) product *= i;
  return product;
}

// Counts in this process and prints one line of the table.
int CountSide(int side, double stop_after) {
  const std::vector<TRuns> ones(static_cast<std::size_t>(side), TRuns{1});
  const TPuzzle puzzle{side, side, ones, ones};
  TStopSignal stop;
  if (stop_after > 0) {
    std::thread([&stop, stop_after] {
      std::this_thread::sleep_for(std::chrono::duration<double>(stop_after));
      stop.Request();
    }).detach();  // the process ends with the count
  }
  const auto start = std::chrono::steady_clock::now();
  const TSearchOutcome outcome = CountPuzzle(puzzle, std::nullopt, &stop);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double processor =
      static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  const bool exact = outcome.end == TSearchEnd::kComplete;
  std::printf("%5d  %28s  %8.2f  %8.2f  %9.1f  %s\n", side, Decimal(outcome.found).c_str(), seconds,
              processor, static_cast<double>(usage.ru_maxrss) / 1024.0,
              !exact                             ? "stopped: at least so many"
              : outcome.found == Factorial(side) ? "= n!"
                                                 : "WRONG: not n!");
  std::fflush(stdout);
  return exact && outcome.found == Factorial(side) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sides;
  double stop_after = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--seconds" && i + 1 < argc) {
      stop_after = std::atof(argv[++i]);
    } else {
      sides.push_back(std::atoi(argv[i]));
    }
  }
  if (sides.empty()) {
    for (int side = 10; side <= 25; ++side) sides.push_back(side);
  }
  std::printf(
      "every clue \"1\" at n x n, counted exactly (CountPuzzle, as nonolist-cli --count)\n");
  // Seconds by the clock, and of processor time (the same on a machine that runs nothing else).
  std::printf("%5s  %28s  %8s  %8s  %9s\n", "n", "solutions", "seconds", "cpu s", "peak MiB");
  std::fflush(stdout);  // printed once, not again by every child
  int failed = 0;
  for (int side : sides) {
    const pid_t child = fork();
    if (child == 0) _exit(CountSide(side, stop_after));
    int status = 0;
    waitpid(child, &status, 0);
    failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
