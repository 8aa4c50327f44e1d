#include "puzzle/listing_words.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kRunGlyph = "空";
constexpr std::string_view kGapGlyph = "雷";

// A row's text is put together from pieces of up to eight cells: 256 texts, made once a writer.
constexpr std::size_t kPieceCells = 8;

// Cell i of the piece (1 for a run cell) is bit i of the index.
std::size_t PieceIndex(const uint8_t* cells, std::size_t count) {
  if (count == kPieceCells) {
    // Eight cells of 0 or 1 in one word: the multiplication moves byte i's bit to bit 56 + i,
    // and no two products meet, so nothing carries.
    uint64_t word = 0;
    std::memcpy(&word, cells, kPieceCells);
    return static_cast<std::size_t>((word * 0x0102040810204080) >> 56);
  }
  std::size_t index = 0;
  for (std::size_t i = 0; i < count; ++i) index |= std::size_t{cells[i]} << i;
  return index;
}

// Copies a whole piece's text, of a length known when compiling, so that it is a few moves.
template <std::size_t kGlyphBytes>
char* CopyPiece(const char* piece, char* out) {
  std::memcpy(out, piece, kPieceCells * kGlyphBytes);
  return out + kPieceCells * kGlyphBytes;
}

// Writes a row's cells as text from the pieces' texts: whole pieces only, the last one ending
// at the row's end (overlapping the one before it when the width is not a multiple of eight).
template <std::size_t kGlyphBytes>
void WriteRow(const uint8_t* cells, std::size_t width, const char* pieces, char* out) {
  constexpr std::size_t kPieceBytes = kPieceCells * kGlyphBytes;
  std::size_t c = 0;
  for (; c + kPieceCells < width; c += kPieceCells)
    out = CopyPiece<kGlyphBytes>(&pieces[PieceIndex(cells + c, kPieceCells) * kPieceBytes], out);
  const std::size_t back = c + kPieceCells - width;  // cells the last piece writes again
  CopyPiece<kGlyphBytes>(
      &pieces[PieceIndex(cells + width - kPieceCells, kPieceCells) * kPieceBytes],
      out - back * kGlyphBytes);
}

// Where two grids' cells first differ (count when nowhere), eight cells a comparison: a call
// to memcmp would cost more than the comparing.
std::size_t FirstDifference(const uint8_t* a, const uint8_t* b, std::size_t count) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word_a = 0;
    uint64_t word_b = 0;
    std::memcpy(&word_a, a + i, 8);
    std::memcpy(&word_b, b + i, 8);
    if (word_a != word_b) break;
  }
  while (i < count && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

std::string SolutionHeader(const TCount& number) {
  return "找到方案" + Decimal(number);
}

std::string GridRow(const TGrid& grid, int row) {
  std::string text;
  text.reserve(kRunGlyph.size() * static_cast<std::size_t>(grid.Width()));
  for (int c = 1; c <= grid.Width(); ++c) text += grid.IsRun(row, c) ? kRunGlyph : kGapGlyph;
  return text;
}

std::string UnlistedLine(const TCount& unlisted) {
  return "另有" + Decimal(unlisted) + "种方案未列出";
}

std::string ClosingLine(const TCount& total) {
  return "注意，本次共有" + Decimal(total) + "种方案";
}

std::string StoppedAtMaxLine(const TCount& max) {
  return "已达上限" + Decimal(max) + "种方案，停止查找";
}

const TListingWords kListingWords = {kRunGlyph,    kGapGlyph,   SolutionHeader,
                                     UnlistedLine, ClosingLine, StoppedAtMaxLine};

TListingWriter::TListingWriter(TSolutionListing& listing, TCount first_number,
                               const TListingWords& words)
    : listing_(listing), words_(words), number_(std::move(first_number)) {
  header_ = words_.header(number_);
  // Counting in place needs a header that is words and then the number: checked on this
  // number and on one of many more digits.
  const std::string digits = Decimal(number_);
  if (header_.size() >= digits.size() && header_.ends_with(digits)) {
    digits_at_ = header_.size() - digits.size();
    const TCount far = TCount{"123456789012345678901234567890"};
    counts_in_place_ = words_.header(far) == header_.substr(0, digits_at_) + Decimal(far);
  }
  if (words_.run_glyph.size() == words_.gap_glyph.size()) {
    glyph_bytes_ = words_.run_glyph.size();
    pieces_.resize((std::size_t{1} << kPieceCells) * kPieceCells * glyph_bytes_);
    char* out = pieces_.data();
    for (std::size_t index = 0; index < (std::size_t{1} << kPieceCells); ++index) {
      for (std::size_t i = 0; i < kPieceCells; ++i) {
        const std::string_view glyph = (index >> i) & 1 ? words_.run_glyph : words_.gap_glyph;
        out = std::copy(glyph.begin(), glyph.end(), out);
      }
    }
  }
}

void TListingWriter::NextHeader() {
  if (!counts_in_place_) {
    ++number_;
    header_ = words_.header(number_);
    return;
  }
  // The last digit goes up, nines roll over to zeros, and a number of nines gains a digit.
  std::size_t at = header_.size();
  while (at > digits_at_ && header_[at - 1] == '9') header_[--at] = '0';
  if (at > digits_at_) {
    ++header_[at - 1];
  } else {
    header_.insert(digits_at_, 1, '1');
  }
}

bool TListingWriter::Take(const TGrid& grid) {
  const std::size_t width = static_cast<std::size_t>(grid.Width());
  const std::size_t height = static_cast<std::size_t>(grid.Height());
  if (glyph_bytes_ == 0) {
    // Glyphs of two lengths: each row written cell by cell.
    text_ = header_ + '\n';
    for (int r = 1; r <= grid.Height(); ++r) {
      for (int c = 1; c <= grid.Width(); ++c)
        text_ += grid.IsRun(r, c) ? words_.run_glyph : words_.gap_glyph;
      text_ += '\n';
    }
  } else {
    const std::size_t row_bytes = width * glyph_bytes_ + 1;
    // A header of another length moves every row, so then all are written.
    if (text_.size() != header_.size() + 1 + height * row_bytes) {
      text_.assign(header_.size() + 1 + height * row_bytes, '\n');
      last_cells_.assign(width * height, 2);  // matches no cell
    }
    std::copy(header_.begin(), header_.end(), text_.begin());
    // The rows above the first cell that changed keep their text: a listing in order changes
    // mostly its last rows. The rest are written again, changed or not.
    const uint8_t* cells = grid.Cells();
    const std::size_t first_row =
        FirstDifference(cells, last_cells_.data(), width * height) / width;
    for (std::size_t r = first_row; r < height; ++r) {
      const uint8_t* row = cells + r * width;
      char* out = &text_[header_.size() + 1 + r * row_bytes];
      if (width >= kPieceCells && glyph_bytes_ == 3) {  // the listing's glyphs in UTF-8
        WriteRow<3>(row, width, pieces_.data(), out);
      } else if (width >= kPieceCells && glyph_bytes_ == 1) {
        WriteRow<1>(row, width, pieces_.data(), out);
      } else {
        for (std::size_t c = 0; c < width; c += kPieceCells) {
          const std::size_t cells_here = std::min(kPieceCells, width - c);
          const char* piece =
              &pieces_[PieceIndex(row + c, cells_here) * kPieceCells * glyph_bytes_];
          out = std::copy_n(piece, cells_here * glyph_bytes_, out);
        }
      }
    }
    std::copy(cells + first_row * width, cells + width * height,
              last_cells_.begin() + static_cast<std::ptrdiff_t>(first_row * width));
  }
  listing_.AppendLines(text_);
  NextHeader();
  return listing_.Accepting();
}

TSearchOutcome ListPuzzle(const TPuzzle& puzzle, TSolutionListing& listing,
                          const TSearchLimits& limits, const TStopSignal* stop,
                          const TListingWords& words) {
  TListingWriter writer(listing, 1, words);
  TSearchOutcome outcome = SolvePuzzle(puzzle, writer, limits, stop);
  AppendListingEnd(listing, outcome, words);
  return outcome;
}

void AppendListingEnd(TSolutionListing& listing, const TSearchOutcome& outcome,
                      const TListingWords& words) {
  switch (outcome.end) {
    case TSearchEnd::kComplete:
      if (outcome.found > outcome.listed)
        listing.Append(words.unlisted(outcome.found - outcome.listed));
      if (outcome.found > 1) listing.Append(words.closing(outcome.found));
      break;
    case TSearchEnd::kReachedMax:
      if (outcome.found > outcome.listed)
        listing.Append(words.unlisted(outcome.found - outcome.listed));
      listing.Append(words.stopped_at_max(outcome.found));
      break;
    case TSearchEnd::kStopped:
    case TSearchEnd::kSinkRefused:
      break;
  }
}
