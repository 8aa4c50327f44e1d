// A long listing is written on a thread of its own past its first solutions: whatever ends it
// early (Ctrl-C, an output that fails), what was written is a whole prefix of the same listing,
// and the run ends with the same status and message as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cli/listing_thread.h"
#include "cli/run.h"
#include "puzzle/listing_words.h"
#include "test_support.h"

namespace {

// Every clue "1": side! solutions, listed by the 10 x 10 search at side 10, by the search of
// every other size at any other.
TPuzzle OnesPuzzle(int side) {
  TPuzzle puzzle;
  puzzle.width = side;
  puzzle.height = side;
  puzzle.rows.assign(static_cast<std::size_t>(side), {1});
  puzzle.columns.assign(static_cast<std::size_t>(side), {1});
  return puzzle;
}

// A listing kept as one text, that refuses more once it holds `most` bytes.
class TListingText final : public TSolutionListing {
 public:
  void Clear() override { text.clear(); }
  void Append(std::string_view line) override {
    text += line;
    text += '\n';
  }
  void AppendLines(std::string_view lines) override {
    if (Accepting()) text += lines;
  }
  bool Accepting() const override { return text.size() < most; }

  std::string text;
  std::size_t most = std::string::npos;
};

// The listing as the core writes it on one thread, with its end.
std::string CoreListing(int side, int64_t max) {
  TListingText listing;
  ListPuzzle(OnesPuzzle(side), listing, TSearchLimits{TCount{max}, TCount{max}});
  EXPECT_TRUE(listing.Accepting());
  return listing.text;
}

// Standard output kept in memory, unbuffered as the program's own, that raises `stop` or
// fails every write once `after` bytes are in.
struct TOutput {
  std::string text;
  std::size_t after = 0;
  bool fail = false;
  TStopSignal* stop = nullptr;
};

ssize_t WriteTo(void* cookie, const char* data, std::size_t size) {
  TOutput& output = *static_cast<TOutput*>(cookie);
  if (output.text.size() >= output.after) {
    if (output.fail) {
      errno = ENOSPC;
      return 0;  // nothing written (glibc's fwrite would count -1 as all written)
    }
    if (output.stop != nullptr) output.stop->Request();
  }
  output.text.append(data, size);
  return static_cast<ssize_t>(size);
}

struct TRunResult {
  std::string out;
  std::string err;
  int status;
};

TRunResult RunOn(int side, const std::vector<std::string>& options, TOutput& output) {
  const TInputReader read = [side](const std::string&) -> std::variant<std::string, TReadFailure> {
    return OnesText(side);
  };
  std::FILE* out = fopencookie(&output, "w", {nullptr, WriteTo, nullptr, nullptr});
  std::setvbuf(out, nullptr, _IONBF, 0);
  char* err_text = nullptr;
  std::size_t err_size = 0;
  std::FILE* err = open_memstream(&err_text, &err_size);
  std::vector<std::string> args = options;
  args.push_back("ones.non");
  TRunResult result;
  result.status = RunCommandLine(args, read, out, err, output.stop, TLanguage::kEnglish);
  std::fclose(out);
  std::fclose(err);
  result.out = output.text;
  result.err.assign(err_text, err_size);
  std::free(err_text);
  return result;
}

// Where two texts first differ, or the length of the shorter when one begins the other: the
// listings are megabytes, too long for a diff.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  const std::size_t length = std::min(a.size(), b.size());
  std::size_t at = 0;
  while (at < length && a[at] == b[at]) ++at;
  return at;
}

// Where each solution of a listing begins.
bool BeginsASolution(const std::string& listing, std::size_t at) {
  return listing.compare(at, std::strlen("找到方案"), "找到方案") == 0;
}

struct TLongListingCase {
  std::string name;
  int side;
  int64_t max;
  std::size_t after;  // bytes written before the stop or the failure; 0: neither
  bool fail;          // the output fails, else Ctrl-C
};

class LongListingTest : public testing::TestWithParam<TLongListingCase> {};

TEST_P(LongListingTest, WritesAWholePrefixOfTheSameListing) {
  const TLongListingCase& test = GetParam();
  const std::string listing = CoreListing(test.side, test.max);
  // Past the solutions the caller's thread writes, so that the thread writes what is checked;
  // and a stop or a failure past them, before the most the search may find while the thread
  // has not written half its batches (so that the search cannot end first).
  const std::size_t per_solution = listing.size() / static_cast<std::size_t>(test.max);
  const std::size_t batch =
      TListingThread::kBatchCells / static_cast<std::size_t>(test.side * test.side);
  ASSERT_GT(test.max, static_cast<int64_t>(TListingThread::kDirectSolutions) * 2);
  if (test.after > 0) {
    ASSERT_GT(test.after, per_solution * (TListingThread::kDirectSolutions + batch));
    ASSERT_GT(static_cast<std::size_t>(test.max),
              TListingThread::kDirectSolutions + (TListingThread::kBatchesAhead + 1) * batch);
  }
  TStopSignal stop;
  TOutput output{"", test.after == 0 ? listing.size() + 1 : test.after, test.fail, &stop};
  const TRunResult result = RunOn(test.side, {"--max", std::to_string(test.max)}, output);
  if (test.after == 0) {
    EXPECT_EQ(result.out.size(), listing.size());
    EXPECT_EQ(FirstDifference(result.out, listing), listing.size());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, kExitSolved);
    return;
  }
  ASSERT_LT(result.out.size(), listing.size());
  EXPECT_EQ(FirstDifference(result.out, listing), result.out.size());
  if (test.fail) {
    EXPECT_EQ(result.err,
              "nonolist-cli: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(result.status, kExitWriteFailed);
  } else {
    // Whole solutions, and what was listed before the stop is all written.
    EXPECT_TRUE(BeginsASolution(listing, result.out.size()));
    EXPECT_GE(result.out.size(), test.after);
    EXPECT_EQ(result.err, "nonolist-cli: interrupted\n");
    EXPECT_EQ(result.status, kExitInterrupted);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LongListingTest,
    testing::Values(TLongListingCase{"WholeAtTen", 10, 20000, 0, false},
                    TLongListingCase{"WholeAtEight", 8, 40320, 0, false},
                    TLongListingCase{"InterruptedAtTen", 10, 40000, std::size_t{3} << 20, false},
                    TLongListingCase{"InterruptedAtNine", 9, 60000, std::size_t{3} << 20, false},
                    TLongListingCase{"FailedAtTen", 10, 40000, std::size_t{3} << 20, true}),
    CaseName());

// The same on the sink itself, with its thread whatever the cores: the whole listing, in order,
// or, when the listing refuses more, a prefix of it and a search that stops.
struct TSinkCase {
  std::string name;
  int side;
  int64_t max;
  std::size_t most;  // bytes the listing takes
};

class ListingThreadTest : public testing::TestWithParam<TSinkCase> {};

TEST_P(ListingThreadTest, GivesTheWriterEverySolutionInOrder) {
  const TSinkCase& test = GetParam();
  const std::string whole = CoreListing(test.side, test.max);
  // A refusal past the first batches, before the most the search may find while the thread
  // has not written half its batches (so that the search cannot end first).
  const std::size_t batch =
      TListingThread::kBatchCells / static_cast<std::size_t>(test.side * test.side);
  if (test.most != std::string::npos) {
    ASSERT_GT(test.most, whole.size() / static_cast<std::size_t>(test.max) *
                             (TListingThread::kDirectSolutions + batch));
    ASSERT_GT(static_cast<std::size_t>(test.max),
              TListingThread::kDirectSolutions + (TListingThread::kBatchesAhead + 1) * batch);
  }
  TListingText listing;
  listing.most = test.most;
  TListingWriter writer(listing);
  TListingThread thread(writer);
  const TSearchOutcome outcome =
      SolvePuzzle(OnesPuzzle(test.side), thread, TSearchLimits{TCount{test.max}, TCount{test.max}});
  thread.Finish();
  EXPECT_TRUE(thread.Threaded());
  if (test.most == std::string::npos) {
    AppendListingEnd(listing, outcome);
    EXPECT_EQ(listing.text.size(), whole.size());
    EXPECT_EQ(FirstDifference(listing.text, whole), whole.size());
  } else {
    EXPECT_EQ(outcome.end, TSearchEnd::kSinkRefused);
    EXPECT_GE(listing.text.size(), test.most);
    EXPECT_LT(listing.text.size(), whole.size());
    EXPECT_EQ(FirstDifference(listing.text, whole), listing.text.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Listings, ListingThreadTest,
                         testing::Values(TSinkCase{"WholeAtTen", 10, 20000, std::string::npos},
                                         TSinkCase{"WholeAtSeven", 7, 5040, std::string::npos},
                                         TSinkCase{"RefusedAtTen", 10, 40000, std::size_t{3} << 20},
                                         TSinkCase{"RefusedAtNine", 9, 60000,
                                                   std::size_t{3} << 20}),
                         CaseName());

// A solution the search finds a while after the one before reaches the writer, and the output
// is told to flush, while the search goes on: not only when a batch is full or at the end.
TEST(ListingThreadPromptnessTest, HandsOnASlowSolutionAtOnce) {
  class TCountingSink final : public TSolutionSink {
   public:
    bool Take(const TGrid&) override {
      ++taken;
      return true;
    }
    std::atomic<std::size_t> taken{0};
  } writer;
  std::atomic<int> flushes{0};
  TListingThread thread(writer, [&] { ++flushes; });
  const TGrid grid(3, 2);
  for (std::size_t i = 0; i <= TListingThread::kDirectSolutions; ++i)
    ASSERT_TRUE(thread.Take(grid));
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  ASSERT_TRUE(thread.Take(grid));
  const std::size_t all = TListingThread::kDirectSolutions + 2;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((writer.taken < all || flushes == 0) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(thread.Threaded());
  EXPECT_EQ(writer.taken, all) << "held back until the end";
  EXPECT_GE(flushes, 1);
  thread.Finish();
}

}  // namespace
