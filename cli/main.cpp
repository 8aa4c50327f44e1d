// nonolist-cli [OPTION]... [FILE]...: lists every solution of each puzzle file.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/puzzle_file.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunCommandLine(args, ReadInput, stdout, stderr);
}
