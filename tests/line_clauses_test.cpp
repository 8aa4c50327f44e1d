// Each line encoding of the CDCL engine against every arrangement: on short lines with some
// cells known, the cells that satisfy the clauses (with some values of the helper variables)
// are exactly the arrangements that agree with the known cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "reference/line_arrangements.h"
#include "solver/sat/line_clauses.h"
#include "test_support.h"

namespace {

// Clauses kept as they come, with a plain search for whether they can all hold.
class TClauseList final : public TClauseSink {
 public:
  explicit TClauseList(int variables) : variables_(variables) {}
  int NewVariable() override { return ++variables_; }
  void AddClause(const std::vector<int>& literals) override { clauses_.push_back(literals); }

  /// Whether some values of the variables satisfy every clause, with `fixed` literals true.
  bool Satisfiable(const std::vector<int>& fixed) const {
    std::vector<int8_t> value(static_cast<std::size_t>(variables_ + 1), 0);
    for (int literal : fixed)
      value[static_cast<std::size_t>(std::abs(literal))] = literal > 0 ? 1 : -1;
    return Search(value);
  }

 private:
  static int8_t Of(const std::vector<int8_t>& value, int literal) {
    const int8_t v = value[static_cast<std::size_t>(std::abs(literal))];
    return literal > 0 ? v : static_cast<int8_t>(-v);
  }

  // Unit propagation, then a guess on an open variable of an open clause.
  bool Search(std::vector<int8_t> value) const {
    for (bool changed = true; changed;) {
      changed = false;
      for (const std::vector<int>& clause : clauses_) {
        int open = 0;
        int last_open = 0;
        bool holds = false;
        for (int literal : clause) {
          const int8_t v = Of(value, literal);
          if (v > 0) holds = true;
          if (v == 0) {
            ++open;
            last_open = literal;
          }
        }
        if (holds) continue;
        if (open == 0) return false;
        if (open == 1) {
          value[static_cast<std::size_t>(std::abs(last_open))] = last_open > 0 ? 1 : -1;
          changed = true;
        }
      }
    }
    for (const std::vector<int>& clause : clauses_) {
      bool holds = false;
      int open = 0;
      for (int literal : clause) {
        if (Of(value, literal) > 0) holds = true;
        if (Of(value, literal) == 0) open = literal;
      }
      if (holds || open == 0) continue;
      for (int8_t guess : {int8_t{1}, int8_t{-1}}) {
        std::vector<int8_t> tried = value;
        tried[static_cast<std::size_t>(std::abs(open))] = guess;
        if (Search(tried)) return true;
      }
      return false;
    }
    return true;
  }

  int variables_;
  std::vector<std::vector<int>> clauses_;
};

struct TEncodingCase {
  std::string name;
  TLineEncoding encoding;
};

void PrintTo(const TEncodingCase& encoding, std::ostream* out) {
  *out << encoding.name;
}

class LineClausesTest : public testing::TestWithParam<TEncodingCase> {};

TEST_P(LineClausesTest, AllowExactlyTheArrangementsThatAgree) {
  std::mt19937 random(19);
  int compared = 0;
  for (int length = 1; length <= 10; ++length) {
    for (int trial = 0; trial < 30; ++trial) {
      // The runs of a random line, and cells known from another random line now and then, so
      // that some known cells contradict the runs.
      std::vector<bool> drawn(static_cast<std::size_t>(length));
      std::vector<bool> other(static_cast<std::size_t>(length));
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        drawn[i] = random() % 2 == 0;
        other[i] = random() % 3 == 0 ? random() % 2 == 0 : drawn[i];
      }
      TRuns runs;
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] && (i == 0 || !drawn[i - 1])) runs.push_back(0);
        if (drawn[i]) ++runs.back();
      }
      std::vector<TCellSet> cells(drawn.size(), kUnknown);
      std::vector<int> literals(drawn.size(), 0);
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (random() % 3 == 0) cells[i] = other[i] ? kMayBeRun : kMayBeGap;
        if (cells[i] == kUnknown) literals[i] = static_cast<int>(i) + 1;
      }
      std::set<std::vector<bool>> agreeing;
      for (const TLineCells& arrangement : LineArrangements(runs, length)) {
        bool agrees = true;
        for (std::size_t i = 0; i < cells.size(); ++i)
          agrees = agrees && (cells[i] & (arrangement[i] ? kMayBeRun : kMayBeGap)) != 0;
        if (agrees) agreeing.insert(arrangement);
      }
      SCOPED_TRACE("length " + std::to_string(length) + " trial " + std::to_string(trial));
      TClauseList clauses(length);
      const bool encoded = EncodeLine(runs, cells, literals, GetParam().encoding, clauses);
      EXPECT_EQ(encoded, !agreeing.empty());
      if (!encoded) continue;
      for (uint32_t bits = 0; bits < (1u << length); ++bits) {
        std::vector<bool> line(cells.size());
        std::vector<int> fixed;
        bool fits_known = true;
        for (std::size_t i = 0; i < cells.size(); ++i) {
          line[i] = (bits >> i) & 1;
          if (cells[i] != kUnknown) fits_known = fits_known && (cells[i] == kMayBeRun) == line[i];
          if (literals[i] != 0) fixed.push_back(line[i] ? literals[i] : -literals[i]);
        }
        if (!fits_known) continue;
        ++compared;
        EXPECT_EQ(clauses.Satisfiable(fixed), agreeing.count(line) == 1) << "cells " << bits;
      }
    }
  }
  EXPECT_GE(compared, 1000);
}

INSTANTIATE_TEST_SUITE_P(Encodings, LineClausesTest,
                         testing::Values(TEncodingCase{"RunStarts", TLineEncoding::kRunStarts},
                                         TEncodingCase{"Automaton", TLineEncoding::kAutomaton},
                                         TEncodingCase{"Ladder", TLineEncoding::kLadder}),
                         CaseName());

}  // namespace
