// Writing to an output that a signal may interrupt.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string_view>

/// Writes all of text to stream; false when the stream refuses it. A write that a signal cuts
/// short (EINTR: Ctrl-C while a pipe's reader is slow) is resumed where it stopped, so that the
/// output never ends inside a line. The count fwrite gives back is what reached the file only
/// when the stream is unbuffered (a buffered one may drop its buffer on a failed write), so
/// the program's standard output is.
inline bool WriteAll(std::FILE* stream, std::string_view text) {
  while (!text.empty()) {
    errno = 0;
    text.remove_prefix(std::fwrite(text.data(), 1, text.size(), stream));
    if (text.empty()) break;
    if (errno != EINTR) return false;
    std::clearerr(stream);
  }
  return true;
}
