// What the window says of a size typed outside what a puzzle may have.
#pragma once

#include <optional>

#include "puzzle/message.h"

/// Nothing when columns and rows are each 1 to kLargestSide; otherwise the message that says
/// which is outside and what it was brought to.
std::optional<TMessage> SizeBroughtWithin(int columns, int rows);
