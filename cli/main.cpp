// nonolist-cli [OPTION]... [FILE]...: lists every solution of each puzzle file.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/puzzle_file.h"
#include "cli/run.h"
#include "puzzle/message.h"

namespace {

// Ctrl-C stops the search at once, and what was listed is written out whole before the program
// ends. The handler goes back to the default after one signal, so a second Ctrl-C ends the
// program outright; without SA_RESTART, a read of standard input gives up at the first (a write
// is cut short too, and WriteAll resumes it).
TStopSignal interrupt;

extern "C" void Interrupt(int) {
  interrupt.Request();
}

void StopOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = Interrupt;
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  StopOnInterrupt();
  // The listing keeps a buffer of its own; unbuffered, standard output tells exactly how much
  // of a write reached the file, so a write that Ctrl-C cuts short is resumed (WriteAll).
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunCommandLine(args, ReadInput, stdout, stderr, &interrupt, LocaleLanguage());
}
