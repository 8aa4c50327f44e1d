// A long output through a pipe: the pipe's buffer widened, so that the program and the pipe's
// reader take turns less often (a listing of 1.2 GB through a pipe of 64 KiB into `cat` took
// about 1.5 times as long as through one of 1 MiB).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

/// Widens the buffer of `stream`'s pipe to `bytes` when it is a pipe with a smaller one; else,
/// or where the system refuses (a user's pipes past their share), leaves it as it is.
inline void WidenPipe(std::FILE* stream, int bytes) {
#if defined(F_GETPIPE_SZ) && defined(F_SETPIPE_SZ)
  const int descriptor = fileno(stream);
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode)) return;
  if (fcntl(descriptor, F_GETPIPE_SZ) < bytes)
    static_cast<void>(fcntl(descriptor, F_SETPIPE_SZ, bytes));
#else
  static_cast<void>(stream);
  static_cast<void>(bytes);
#endif
}
