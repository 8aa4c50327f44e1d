// What a listing must look like, checked against the plain reading of its puzzle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/plain_reading.h"

/// The first fault of a listing of `shown` solutions out of `total`: each solution is its header
/// "找到方案k" (k = 1, 2, ...) and ten grid lines of "空" and "雷" that satisfy every clue, the
/// grids come in strictly increasing order of their rows (row 1 first, "空" before "雷" from
/// cell 1 on); when fewer than all are shown, "另有<total - shown>种方案未列出" follows them; the
/// closing line "注意，本次共有<total>种方案" ends the listing exactly when there are more than
/// one. Nothing when the listing is right.
std::optional<std::string> ListingFault(const std::vector<std::string>& lines,
                                        const TPlainPuzzle& puzzle, int64_t shown, int64_t total);

/// The lines of text, each without its "\n"; a last line without one counts too.
std::vector<std::string> TextLines(const std::string& text);
