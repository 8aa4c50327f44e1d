// Text from a file or a command line made safe to print to a terminal and plain to read:
// control bytes (escape sequences, line ends) would otherwise act on the terminal or forge lines
// of output, and invisible characters (a no-break space, a zero-width space) would make a text
// look like another.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The most characters of the input a message echoes; the rest is left out ("…").
inline constexpr std::size_t kExcerptCharacters = 40;

/// The text's first kExcerptCharacters characters (a byte that is not UTF-8 counts as one),
/// followed by "…" when the text is longer; else the whole text.
std::string Excerpt(std::string_view text);

/// How many bytes at the start of text are well-formed UTF-8 (no overlong forms, no
/// surrogates, nothing past U+10FFFF): text.size() when all of it is.
std::size_t Utf8Prefix(std::string_view text);

// One UTF-8 character: its code point and its bytes.
struct TCharacter {
  char32_t code = 0;
  std::size_t size = 0;
};

/// The well-formed UTF-8 character that starts at text[at], or nothing.
std::optional<TCharacter> CharacterAt(std::string_view text, std::size_t at);

/// The text as it is when every byte of it shows as itself; otherwise the whole text in the
/// shell's $'...' quoting, as GNU tools show file names: control bytes and bytes that are not
/// well-formed UTF-8 as octal escapes ($'a\nb', $'\033[2J', $'\377'), and characters that draw
/// nothing or look like a plain space by their code point ($'1\u00A01' for a no-break space).
std::string Printable(std::string_view text);

/// The text's Excerpt in double quotes, or in $'...' quoting when Printable would quote it.
std::string Quoted(std::string_view text);

/// The text's Excerpt in single quotes, or in $'...' quoting when Printable would quote it.
std::string SingleQuoted(std::string_view text);
