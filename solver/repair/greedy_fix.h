// The plain greedy repair that suggest_fixes.h is measured against: change the `?` cell that
// leaves the fewest `?` cells (each asked exactly), and again, until none is left.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/repair/design.h"
#include "solver/values/stop_signal.h"

struct TGreedyFix {
  std::vector<std::size_t> changes;  // the cells changed (row by row), in the order chosen
  bool unique = false;               // the changes leave no `?` cell
};

/// The greedy repair of `design`, at most `most_changes` cells. Nothing when the stop signal
/// is raised.
std::optional<TGreedyFix> GreedyFix(const TDesign& design, std::size_t most_changes,
                                    const TStopSignal* stop = nullptr);
