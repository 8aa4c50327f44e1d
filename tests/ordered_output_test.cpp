#include "cli/ordered_output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "test_support.h"

namespace {

// A stream written to memory, read back once it is closed.
class TMemoryFile {
 public:
  TMemoryFile() : file_(open_memstream(&data_, &size_)) {}
  ~TMemoryFile() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;

  std::FILE* File() const { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// A later file that writes far more than it may hold waits for its turn: its output still comes
// after the earlier file's, and no more than one file's share (and the piece over it) is ever
// held, however the two threads take turns.
TEST(OrderedOutputTest, HoldsALaterFilesOutputWithinItsShare) {
  TMemoryFile out;
  TMemoryFile err;
  TStopSignal failed;
  TOrderedOutput output(out.File(), err.File(), 2, 2, failed);
  const std::string piece(1 << 16, 'b');
  constexpr int kPieces = 100;  // 6.4 MB, more than a file may hold
  std::thread later([&] {
    ASSERT_TRUE(output.WaitToStart(1));
    for (int i = 0; i < kPieces; ++i) ASSERT_TRUE(output.Write(1, TPieceKind::kOut, piece));
    output.Finish(1, false);
  });
  ASSERT_TRUE(output.WaitToStart(0));
  ASSERT_TRUE(output.Write(0, TPieceKind::kOut, "a\n"));
  output.Finish(0, false);
  later.join();
  const std::string text = out.Text();
  EXPECT_EQ(text.size(), 2 + kPieces * piece.size());
  EXPECT_EQ(text.substr(0, 2), "a\n");
  EXPECT_EQ(text.find('a', 2), std::string::npos);
  EXPECT_LE(output.MostHeld(), TOrderedOutput::kHeldPerFile + 2 * piece.size());
  EXPECT_EQ(output.WriteError(), 0);
  EXPECT_FALSE(failed.Requested());
}

// Headers are separated by a blank line, messages go to their own stream in their turn, and a
// file that was the last (interrupted) ends the output: what comes after it is not written.
TEST(OrderedOutputTest, WritesInFileOrderUpToTheLastFile) {
  TMemoryFile out;
  TMemoryFile err;
  TStopSignal failed;
  TOrderedOutput output(out.File(), err.File(), 4, 4, failed);
  for (std::size_t file : {3u, 2u, 1u, 0u}) ASSERT_TRUE(output.WaitToStart(file));
  ASSERT_TRUE(output.Write(3, TPieceKind::kHeader, "==> d <==\n"));
  output.Finish(3, false);
  ASSERT_TRUE(output.Write(1, TPieceKind::kErr, "bad b\n"));
  output.Finish(1, false);
  ASSERT_TRUE(output.Write(2, TPieceKind::kHeader, "==> c <==\n"));
  ASSERT_TRUE(output.Write(2, TPieceKind::kOut, "c1\n"));
  output.Finish(2, true);
  ASSERT_TRUE(output.Write(0, TPieceKind::kHeader, "==> a <==\n"));
  ASSERT_TRUE(output.Write(0, TPieceKind::kOut, "a1\n"));
  output.Finish(0, false);
  EXPECT_EQ(out.Text(), "==> a <==\na1\n\n==> c <==\nc1\n");
  EXPECT_EQ(err.Text(), "bad b\n");
  EXPECT_FALSE(output.WaitToStart(3));
}

// A write that fails raises the signal that stops every job, and nothing more is written.
TEST(OrderedOutputTest, AFailedWriteStopsEveryJob) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  TMemoryFile err;
  TStopSignal failed;
  TOrderedOutput output(full, err.File(), 2, 2, failed);
  EXPECT_FALSE(output.Write(0, TPieceKind::kOut, "a\n"));
  EXPECT_TRUE(failed.Requested());
  EXPECT_FALSE(output.Write(1, TPieceKind::kOut, "b\n"));
  EXPECT_NE(output.WriteError(), 0);
  std::fclose(full);
}

}  // namespace

// A long output through a pipe widens the pipe (fewer turns with its reader); a short one
// leaves it as it was. Everything written reaches the reader either way.
struct TPipeCase {
  std::string name;
  std::size_t bytes;
  bool widened;
};

class OrderedOutputPipeTest : public testing::TestWithParam<TPipeCase> {};

TEST_P(OrderedOutputPipeTest, WidensTheRunsPipeOnceTheOutputIsLong) {
  const TPipeCase& test = GetParam();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const int before = fcntl(ends[0], F_GETPIPE_SZ);
  ASSERT_LT(before, TOrderedOutput::kPipeBytes);
  std::string read;
  std::thread reader([&] {
    char buffer[1 << 16];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
      read.append(buffer, static_cast<std::size_t>(got));
  });
  std::FILE* out = fdopen(ends[1], "w");
  std::setvbuf(out, nullptr, _IONBF, 0);
  TMemoryFile err;
  TStopSignal failed;
  TOrderedOutput output(out, err.File(), 1, 1, failed);
  const std::string piece(std::size_t{1} << 16, 'x');
  for (std::size_t written = 0; written < test.bytes; written += piece.size())
    ASSERT_TRUE(output.Write(0, TPieceKind::kOut, piece));
  output.Finish(0, false);
  const int after = fcntl(ends[1], F_GETPIPE_SZ);
  std::fclose(out);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(read.size(), (test.bytes + piece.size() - 1) / piece.size() * piece.size());
  if (test.widened) {
    EXPECT_GE(after, TOrderedOutput::kPipeBytes);
  } else {
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, OrderedOutputPipeTest,
                         testing::Values(TPipeCase{"Short", std::size_t{1} << 18, false},
                                         TPipeCase{"Long", std::size_t{3} << 20, true}),
                         CaseName());
