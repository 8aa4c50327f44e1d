// Row and column numbers around a picture drawn in text, one character a cell: a ruler every
// five cells along the top and the left, so that a cell named in a report can be found.
//
//        1   5    10
//      1 ..##.#.##.
//        .#..#.##..
//        ...
//      5 ##..#.....
#pragma once

#include <string>
#include <vector>

/// The picture's rows (each as wide as the others) with a line of column numbers above them
/// and row numbers before them: 1, then every fifth.
std::vector<std::string> RuledPicture(const std::vector<std::string>& rows);
