// The seeded puzzles that every tuning of the any-size search is held to, and the plain walk's
// listing of each. The walk is the slow part of those tests and the same for every tuning, so
// ctest runs it once (search_tuning_walks writes a file, a fixture of the tuning tests) and each
// tuning reads it back.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "grid_support.h"
#include "solver/values/puzzle.h"

struct TTuningPuzzle {
  std::string name;  // shape and seed, e.g. "W7H9 seed 1"
  TPuzzle puzzle;
};

/// Seeded puzzles of many shapes, some solvable with one or many solutions, some not.
std::vector<TTuningPuzzle> TuningPuzzles();

/// The plain walk's listing of each puzzle, unfinished where it takes too long.
std::vector<TWalkListing> WalkTuningPuzzles(const std::vector<TTuningPuzzle>& puzzles);

/// Writes the walks as text: each puzzle's name, then "finished N" and its N grids in '#' and
/// '.' a row a line, or "unfinished" (its grids are of no use to the tests).
void WriteWalks(const std::vector<TTuningPuzzle>& puzzles, const std::vector<TWalkListing>& walks,
                std::ostream& out);

/// Reads what WriteWalks wrote for the same puzzles; nullopt when the text does not fit them.
std::optional<std::vector<TWalkListing>> ReadWalks(const std::vector<TTuningPuzzle>& puzzles,
                                                   std::istream& in);
