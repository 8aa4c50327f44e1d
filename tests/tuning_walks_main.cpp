// Writes the plain walk's listing of every tuning test's puzzle to the file named as its argument,
// once per ctest run, for the tuning tests to read (see tuning_walks.h).
#include <fstream>
#include <iostream>

#include "tuning_walks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: search_tuning_walks FILE\n";
    return 2;
  }
  const std::vector<TTuningPuzzle> puzzles = TuningPuzzles();
  std::ofstream out(argv[1]);
  WriteWalks(puzzles, WalkTuningPuzzles(puzzles), out);
  out.close();
  if (!out) {
    std::cerr << "search_tuning_walks: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
