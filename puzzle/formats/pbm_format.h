// Reading a PBM image (netpbm's bitmap, plain "P1" or raw "P4") as the puzzle whose solution it
// is (see picture_format.h): a black pixel (1) is a cell of a run.
//
//   P1
//   # a comment
//   4 2
//   0 1 1 0
//   1 0 0 1
//
// The header (the magic number, the width and the height) is text, with comments from "#" to
// the line's end; a plain image's pixels are the characters "0" and "1", spaces between them
// optional; a raw image's are bits after one space, each row padded to whole bytes. A file holds
// one image: anything but spaces after it is refused.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "puzzle/formats/puzzle_text.h"

/// Whether content is a PBM image: it begins with "P1" or "P4", then a space, a line end or "#".
bool LooksLikePbm(std::string_view content);

/// The refusal of a netpbm image of another kind (greyscale P2 and P5, colour P3 and P6), which
/// no other format may take for its own; nothing for any other content.
std::optional<TInputError> OtherNetpbmFault(std::string_view content);

/// The puzzle of the image; or the first fault, with its line where the header or a plain
/// image's pixels have one.
std::variant<TPuzzleText, TInputError> ParsePbm(std::string_view content);
