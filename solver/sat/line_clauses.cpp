#include "solver/sat/line_clauses.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "solver/lines/line_automaton.h"

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// Literals that stand for a constant: a clause holding kTrue is dropped, kFalse is left out.
constexpr int kTrue = INT_MAX;
constexpr int kFalse = -INT_MAX;

// Builds clauses whose literals may be constants.
class TClauseBuilder {
 public:
  explicit TClauseBuilder(TClauseSink& sink) : sink_(sink) {}

  int NewVariable() { return sink_.NewVariable(); }

  void Add(std::initializer_list<int> literals) {
    clause_.clear();
    for (int literal : literals) Push(literal);
    Flush();
  }
  void Push(int literal) {
    if (literal == kTrue) satisfied_ = true;
    if (literal != kFalse && literal != kTrue) clause_.push_back(literal);
  }
  void Flush() {
    if (!satisfied_) sink_.AddClause(clause_);
    clause_.clear();
    satisfied_ = false;
  }

 private:
  TClauseSink& sink_;
  std::vector<int> clause_;
  bool satisfied_ = false;
};

// A cell's literal for "it is a run cell": a variable, or a constant when it is known.
int RunLiteral(const std::vector<TCellSet>& cells, const std::vector<int>& literals,
               std::size_t i) {
  if (cells[i] == kMayBeRun) return kTrue;
  if (cells[i] == kMayBeGap) return kFalse;
  return literals[i];
}

// prefix[j * (n + 1) + s]: the cells before s can hold exactly the first j numbers, each run
// followed by a gap, every other cell a gap; so number j may start at s.
std::vector<uint8_t> Prefixes(const TRuns& runs, const std::vector<TCellSet>& cells) {
  const int n = static_cast<int>(cells.size());
  const int k = static_cast<int>(runs.size());
  const auto at = [n](int j, int s) { return U(j * (n + 1) + s); };
  std::vector<int> blocked_before(U(n + 1), 0);  // cells before i that cannot be runs
  for (int i = 0; i < n; ++i)
    blocked_before[U(i + 1)] = blocked_before[U(i)] + ((cells[U(i)] & kMayBeRun) ? 0 : 1);
  const auto may_gap = [&cells](int i) { return (cells[U(i)] & kMayBeGap) != 0; };
  const auto fits = [&](int s, int length) {
    return s + length <= n && blocked_before[U(s + length)] == blocked_before[U(s)];
  };
  std::vector<uint8_t> prefix(U((k + 1) * (n + 1)), 0);
  prefix[at(0, 0)] = 1;
  for (int s = 1; s <= n; ++s) prefix[at(0, s)] = prefix[at(0, s - 1)] && may_gap(s - 1);
  for (int j = 1; j <= k; ++j) {
    const int length = runs[U(j - 1)];
    // tail: number j - 1 ends at or before s, gaps after it up to s.
    bool tail = false;
    for (int s = 0; s <= n; ++s) {
      if (s > 0) tail = tail && may_gap(s - 1);
      const int begin = s - length;
      if (begin >= 0 && prefix[at(j - 1, begin)] && fits(begin, length)) tail = true;
      if (s + 1 <= n) prefix[at(j, s + 1)] = tail && may_gap(s);
    }
  }
  return prefix;
}

}  // namespace

TRunWindows RunWindows(const TRuns& runs, const std::vector<TCellSet>& cells) {
  const int n = static_cast<int>(cells.size());
  const int k = static_cast<int>(runs.size());
  TRunWindows windows;
  windows.starts.resize(U(k));
  const std::vector<uint8_t> prefix = Prefixes(runs, cells);
  const TRuns reversed_runs(runs.rbegin(), runs.rend());
  const std::vector<TCellSet> reversed_cells(cells.rbegin(), cells.rend());
  const std::vector<uint8_t> suffix = Prefixes(reversed_runs, reversed_cells);
  const auto at = [n](int j, int s) { return U(j * (n + 1) + s); };
  if (k == 0) {
    windows.solvable = prefix[at(0, n)] != 0;
    return windows;
  }
  std::vector<int> blocked_before(U(n + 1), 0);
  for (int i = 0; i < n; ++i)
    blocked_before[U(i + 1)] = blocked_before[U(i)] + ((cells[U(i)] & kMayBeRun) ? 0 : 1);
  windows.solvable = true;
  for (int j = 0; j < k; ++j) {
    const int length = runs[U(j)];
    for (int s = 0; s + length <= n; ++s) {
      if (!prefix[at(j, s)] || blocked_before[U(s + length)] != blocked_before[U(s)]) continue;
      if (!suffix[at(k - 1 - j, n - s - length)]) continue;
      windows.starts[U(j)].push_back(s);
    }
    if (windows.starts[U(j)].empty()) windows.solvable = false;
  }
  if (!windows.solvable) windows.starts.assign(U(k), {});
  return windows;
}

namespace {

void EncodeRunStarts(const TRuns& runs, const std::vector<TCellSet>& cells,
                     const std::vector<int>& literals, const TRunWindows& windows,
                     TClauseBuilder& out) {
  const int n = static_cast<int>(cells.size());
  const std::size_t k = runs.size();
  // start[j][i]: number j starts at windows.starts[j][i]; by[j][i]: it starts there or before.
  std::vector<std::vector<int>> start(k);
  std::vector<std::vector<int>> by(k);
  for (std::size_t j = 0; j < k; ++j) {
    const std::vector<int>& starts = windows.starts[j];
    const std::size_t last = starts.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
      start[j].push_back(last == 0 ? kTrue : out.NewVariable());
      by[j].push_back(i == last ? kTrue : out.NewVariable());
    }
    for (std::size_t i = 0; i <= last; ++i) {
      const int s = start[j][i];
      const int b = by[j][i];
      const int b_before = i == 0 ? kFalse : by[j][i - 1];
      out.Add({-s, b});            // starting here is starting here or before
      out.Add({-b_before, b});     // the ladder only climbs
      out.Add({-b, b_before, s});  // first reached here: it starts here
      out.Add({-s, -b_before});    // and nowhere before
    }
  }
  // Number j + 1 starting at q or before needs number j started at q - length - 1 or before.
  for (std::size_t j = 0; j + 1 < k; ++j) {
    const std::vector<int>& earlier = windows.starts[j];
    const std::vector<int>& later = windows.starts[j + 1];
    std::size_t p = 0;  // earlier starts at or before the bound
    for (std::size_t i = 0; i < later.size(); ++i) {
      const int bound = later[i] - runs[j] - 1;
      while (p < earlier.size() && earlier[p] <= bound) ++p;
      out.Add({-by[j + 1][i], p == 0 ? kFalse : by[j][p - 1]});
    }
  }
  // A start makes its run's cells runs and the cells beside it gaps.
  for (std::size_t j = 0; j < k; ++j) {
    const int length = runs[j];
    for (std::size_t i = 0; i < windows.starts[j].size(); ++i) {
      const int s = windows.starts[j][i];
      for (int c = s; c < s + length; ++c)
        out.Add({-start[j][i], RunLiteral(cells, literals, U(c))});
      if (s > 0) out.Add({-start[j][i], -RunLiteral(cells, literals, U(s - 1))});
      if (s + length < n) out.Add({-start[j][i], -RunLiteral(cells, literals, U(s + length))});
    }
  }
  // A run cell, known or not, lies in some number's run.
  std::vector<std::vector<int>> covering(U(n));
  for (std::size_t j = 0; j < k; ++j) {
    for (std::size_t i = 0; i < windows.starts[j].size(); ++i) {
      const int s = windows.starts[j][i];
      for (int c = s; c < s + runs[j]; ++c) covering[U(c)].push_back(start[j][i]);
    }
  }
  for (int c = 0; c < n; ++c) {
    if (!(cells[U(c)] & kMayBeRun)) continue;
    out.Push(-RunLiteral(cells, literals, U(c)));
    for (int s : covering[U(c)]) out.Push(s);
    out.Flush();
  }
}

void EncodeLadder(const TRuns& runs, const std::vector<TCellSet>& cells,
                  const std::vector<int>& literals, const TRunWindows& windows,
                  TClauseBuilder& out) {
  const int n = static_cast<int>(cells.size());
  const std::size_t k = runs.size();
  // by[j][i]: number j starts at windows.starts[j][i] or before.
  std::vector<std::vector<int>> by(k);
  for (std::size_t j = 0; j < k; ++j) {
    const std::size_t last = windows.starts[j].size() - 1;
    for (std::size_t i = 0; i <= last; ++i) by[j].push_back(i == last ? kTrue : out.NewVariable());
    for (std::size_t i = 1; i <= last; ++i) out.Add({-by[j][i - 1], by[j][i]});  // it climbs
  }
  // Number j + 1 starting at q or before needs number j started at q - length - 1 or before.
  for (std::size_t j = 0; j + 1 < k; ++j) {
    const std::vector<int>& earlier = windows.starts[j];
    const std::vector<int>& later = windows.starts[j + 1];
    std::size_t p = 0;
    for (std::size_t i = 0; i < later.size(); ++i) {
      const int bound = later[i] - runs[j] - 1;
      while (p < earlier.size() && earlier[p] <= bound) ++p;
      out.Add({-by[j + 1][i], p == 0 ? kFalse : by[j][p - 1]});
    }
  }
  // covers[c]: pairs (a, b), number j covers c when a holds and b does not.
  std::vector<std::vector<std::pair<int, int>>> covers(U(n));
  for (std::size_t j = 0; j < k; ++j) {
    const std::vector<int>& starts = windows.starts[j];
    const int length = runs[j];
    // The ladder's literal for "started at or before c": kFalse before the first start.
    std::size_t at = 0;    // starts at or before c
    std::size_t back = 0;  // starts at or before c - length
    for (int c = starts.front(); c < starts.back() + length; ++c) {
      while (at < starts.size() && starts[at] <= c) ++at;
      while (back < starts.size() && starts[back] <= c - length) ++back;
      if (at == back) continue;
      const int a = by[j][at - 1];
      const int b = back == 0 ? kFalse : by[j][back - 1];
      out.Add({-a, b, RunLiteral(cells, literals, U(c))});  // a number's run is run cells
      covers[U(c)].emplace_back(a, b);
    }
    // A start makes the cells beside its run gaps.
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const int s = starts[i];
      const int here = by[j][i];
      const int before = i == 0 ? kFalse : by[j][i - 1];
      if (s > 0) out.Add({-here, before, -RunLiteral(cells, literals, U(s - 1))});
      if (s + length < n) out.Add({-here, before, -RunLiteral(cells, literals, U(s + length))});
    }
  }
  std::vector<int> covering;
  for (int c = 0; c < n; ++c) {
    if (!(cells[U(c)] & kMayBeRun)) continue;
    const int x = RunLiteral(cells, literals, U(c));
    const std::vector<std::pair<int, int>>& cover = covers[U(c)];
    if (cover.size() == 1) {
      out.Add({-x, cover[0].first});
      out.Add({-x, -cover[0].second});
      continue;
    }
    // A number covers it, each through a literal of its own (a helper variable where both ends
    // of the ladder are open); the builder holds one clause at a time, so they come first.
    covering.clear();
    for (const auto& [a, b] : cover) {
      if (b == kFalse) {
        covering.push_back(a);
      } else if (a == kTrue) {
        covering.push_back(-b);
      } else {
        const int v = out.NewVariable();
        out.Add({-v, a});
        out.Add({-v, -b});
        covering.push_back(v);
      }
    }
    out.Push(-x);
    for (int literal : covering) out.Push(literal);
    out.Flush();
  }
}

void EncodeAutomaton(const TRuns& runs, const std::vector<TCellSet>& cells,
                     const std::vector<int>& literals, TClauseBuilder& out) {
  const TLineAutomaton automaton(runs);
  const int n = static_cast<int>(cells.size());
  const int states = automaton.States();
  const int k = static_cast<int>(runs.size());
  const auto at = [states](int i, int s) { return U(i * states + s); };
  // The states the line can be in after i cells, from the start and still able to end well.
  std::vector<uint8_t> alive(U((n + 1) * states), 0);
  alive[at(0, TLineAutomaton::kStart)] = 1;
  for (int i = 0; i < n; ++i) {
    for (int s = 0; s < states; ++s) {
      if (!alive[at(i, s)]) continue;
      for (bool run : {true, false}) {
        if (!(cells[U(i)] & (run ? kMayBeRun : kMayBeGap))) continue;
        const uint16_t t = automaton.Next(static_cast<uint16_t>(s), run);
        if (t != TLineAutomaton::kDead) alive[at(i + 1, t)] = 1;
      }
    }
  }
  for (int s = 0; s < states; ++s) {
    if (automaton.Needed(static_cast<uint16_t>(s)) != 0) alive[at(n, s)] = 0;
  }
  for (int i = n - 1; i >= 0; --i) {
    for (int s = 0; s < states; ++s) {
      if (!alive[at(i, s)]) continue;
      bool onward = false;
      for (bool run : {true, false}) {
        if (!(cells[U(i)] & (run ? kMayBeRun : kMayBeGap))) continue;
        const uint16_t t = automaton.Next(static_cast<uint16_t>(s), run);
        if (t != TLineAutomaton::kDead && alive[at(i + 1, t)]) onward = true;
      }
      if (!onward) alive[at(i, s)] = 0;
    }
  }
  // in[i * states + s]: the literal of "in state s after i cells".
  std::vector<int> in(U((n + 1) * states), kFalse);
  for (int i = 0; i <= n; ++i) {
    int count = 0;
    for (int s = 0; s < states; ++s) count += alive[at(i, s)];
    for (int s = 0; s < states; ++s) {
      if (alive[at(i, s)]) in[at(i, s)] = count == 1 ? kTrue : out.NewVariable();
    }
  }
  for (int i = 0; i < n; ++i) {
    const int x = RunLiteral(cells, literals, U(i));
    for (int s = 0; s < states; ++s) {
      if (!alive[at(i, s)]) continue;
      for (bool run : {true, false}) {
        const uint16_t t = automaton.Next(static_cast<uint16_t>(s), run);
        const int value = run ? x : -x;
        const int next = t == TLineAutomaton::kDead ? kFalse : in[at(i + 1, t)];
        out.Add({-in[at(i, s)], -value, next});
      }
    }
    // A state is reached from a state before it, by the value that leads into it: states past
    // k are inside a run, entered by a run cell, the others by a gap.
    for (int t = 0; t < states; ++t) {
      if (!alive[at(i + 1, t)]) continue;
      out.Add({-in[at(i + 1, t)], t > k ? x : -x});
      out.Push(-in[at(i + 1, t)]);
      for (int s = 0; s < states; ++s) {
        if (alive[at(i, s)] && automaton.Next(static_cast<uint16_t>(s), t > k) == t)
          out.Push(in[at(i, s)]);
      }
      out.Flush();
    }
    for (int t = 0; t < states; ++t) out.Push(in[at(i + 1, t)]);
    out.Flush();
  }
}

}  // namespace

bool EncodeLine(const TRuns& runs, const std::vector<TCellSet>& cells,
                const std::vector<int>& literals, TLineEncoding encoding, TClauseSink& sink) {
  const TRunWindows windows = RunWindows(runs, cells);
  if (!windows.solvable) return false;
  TClauseBuilder out(sink);
  if (encoding == TLineEncoding::kAutomaton) {
    EncodeAutomaton(runs, cells, literals, out);
  } else if (encoding == TLineEncoding::kLadder) {
    EncodeLadder(runs, cells, literals, windows, out);
  } else {
    EncodeRunStarts(runs, cells, literals, windows, out);
  }
  return true;
}
