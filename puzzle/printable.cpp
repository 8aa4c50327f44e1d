#include "puzzle/printable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// A character of the text, or a byte that begins no well-formed UTF-8 character.
struct TPiece {
  std::optional<char32_t> character;  // none: the byte `byte` on its own
  char byte = 0;
  std::size_t size = 1;  // bytes taken
};

// The piece at the start of text (not empty): a character in well-formed UTF-8 (no overlong
// forms, no surrogates, nothing past U+10FFFF), else its first byte alone.
TPiece NextPiece(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, text[0], 1};
  std::size_t size = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    size = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {std::nullopt, text[0], 1};
  }
  if (text.size() < size) return {std::nullopt, text[0], 1};
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, text[0], 1};
    value = (value << 6) | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {std::nullopt, text[0], 1};
  return {value, text[0], size};
}

bool IsControl(char32_t character) {
  return character < 0x20 || character == 0x7F;
}

// Characters that draw nothing or look like a plain space, so that a text holding them reads
// as another: C1 controls, spaces other than U+0020, zero-width and direction marks, line and
// paragraph separators, fillers, variation selectors, the byte order mark, tags.
bool IsInvisible(char32_t character) {
  struct TRange {
    char32_t first;
    char32_t last;
  };
  static constexpr std::array kRanges = {
      TRange{0x0080, 0x00A0},    // C1 controls, no-break space
      TRange{0x00AD, 0x00AD},    // soft hyphen
      TRange{0x034F, 0x034F},    // combining grapheme joiner
      TRange{0x061C, 0x061C},    // Arabic letter mark
      TRange{0x115F, 0x1160},    // Hangul fillers
      TRange{0x1680, 0x1680},    // Ogham space mark
      TRange{0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
      TRange{0x2000, 0x200F},    // spaces, zero-width space and joiners, direction marks
      TRange{0x2028, 0x202F},    // line and paragraph separators, embeddings, narrow no-break space
      TRange{0x205F, 0x206F},    // mathematical space, word joiner, invisible operators, isolates
      TRange{0x3000, 0x3000},    // ideographic space
      TRange{0x3164, 0x3164},    // Hangul filler
      TRange{0xFE00, 0xFE0F},    // variation selectors
      TRange{0xFEFF, 0xFEFF},    // zero-width no-break space (byte order mark)
      TRange{0xFFA0, 0xFFA0},    // halfwidth Hangul filler
      TRange{0xFFF9, 0xFFFB},    // interlinear annotation marks
      TRange{0xE0000, 0xE0FFF},  // tags, variation selectors supplement
  };
  for (const TRange& range : kRanges) {
    if (character >= range.first && character <= range.last) return true;
  }
  return false;
}

// Whether the piece cannot be shown as it is.
bool NeedsEscape(const TPiece& piece) {
  return !piece.character || IsControl(*piece.character) || IsInvisible(*piece.character);
}

bool NeedsQuoting(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const TPiece piece = NextPiece(text.substr(at));
    if (NeedsEscape(piece)) return true;
    at += piece.size;
  }
  return false;
}

void AppendOctal(std::string& out, char byte) {
  const auto value = static_cast<unsigned char>(byte);
  out += '\\';
  out += static_cast<char>('0' + (value >> 6));
  out += static_cast<char>('0' + ((value >> 3) & 7));
  out += static_cast<char>('0' + (value & 7));
}

// \uHHHH, or \UHHHHHHHH past U+FFFF, as the shell's $'...' reads them.
void AppendCodePoint(std::string& out, char32_t character) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const int digits = character > 0xFFFF ? 8 : 4;
  out += character > 0xFFFF ? "\\U" : "\\u";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += kHex[(character >> shift) & 0xF];
}

std::string Escaped(std::string_view text) {
  std::string quoted = "$'";
  for (std::size_t at = 0; at < text.size();) {
    const TPiece piece = NextPiece(text.substr(at));
    at += piece.size;
    if (!piece.character) {
      AppendOctal(quoted, piece.byte);
      continue;
    }
    switch (*piece.character) {
      case '\a':
        quoted += "\\a";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\v':
        quoted += "\\v";
        break;
      case '\f':
        quoted += "\\f";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\'':
        quoted += "\\'";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default:
        if (IsControl(*piece.character)) {
          AppendOctal(quoted, piece.byte);
        } else if (IsInvisible(*piece.character)) {
          AppendCodePoint(quoted, *piece.character);
        } else {
          quoted.append(text.substr(at - piece.size, piece.size));
        }
    }
  }
  quoted += '\'';
  return quoted;
}

// The text between two quote marks, or in $'...' quoting when it cannot be shown as it is; cut
// to an excerpt first, so that no echo of the input can flood a message.
std::string Enclosed(std::string_view whole, char mark) {
  const std::string excerpt = Excerpt(whole);
  const std::string_view text = excerpt;
  if (NeedsQuoting(text)) return Escaped(text);
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += mark;
  quoted += text;
  quoted += mark;
  return quoted;
}

}  // namespace

std::size_t Utf8Prefix(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const TPiece piece = NextPiece(text.substr(at));
    if (!piece.character) return at;
    at += piece.size;
  }
  return text.size();
}

std::optional<TCharacter> CharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const TPiece piece = NextPiece(text.substr(at));
  if (!piece.character) return std::nullopt;
  return TCharacter{*piece.character, piece.size};
}

std::string Excerpt(std::string_view text) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < kExcerptCharacters;
       ++characters)
    at += NextPiece(text.substr(at)).size;
  if (at >= text.size()) return std::string(text);
  return std::string(text.substr(0, at)) + "\u2026";
}

std::string Printable(std::string_view text) {
  return NeedsQuoting(text) ? Escaped(text) : std::string(text);
}

std::string Quoted(std::string_view text) {
  return Enclosed(text, '"');
}

std::string SingleQuoted(std::string_view text) {
  return Enclosed(text, '\'');
}
