// Text from a file or a command line made safe to print to a terminal and plain to read:
// control bytes (escape sequences, line ends) would otherwise act on the terminal or forge lines
// of output, and invisible characters (a no-break space, a zero-width space) would make a text
// look like another.
#pragma once

#include <string>
#include <string_view>

/// The text as it is when every byte of it shows as itself; otherwise the whole text in the
/// shell's $'...' quoting, as GNU tools show file names: control bytes and bytes that are not
/// well-formed UTF-8 as octal escapes ($'a\nb', $'\033[2J', $'\377'), and characters that draw
/// nothing or look like a plain space by their code point ($'1\u00A01' for a no-break space).
std::string Printable(std::string_view text);

/// The text in double quotes, or in $'...' quoting when Printable would quote it.
std::string Quoted(std::string_view text);

/// The text in single quotes, or in $'...' quoting when Printable would quote it.
std::string SingleQuoted(std::string_view text);
