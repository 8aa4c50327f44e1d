// A listing's solutions are written in pieces of many, but a slow search's solutions reach the
// output as each is found, and fast ones at least every few hundredths of a second.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "cli/file_output.h"
#include "cli/hand_on_clock.h"
#include "cli/ordered_output.h"

namespace {

using namespace std::chrono_literals;

// The clock the tests move by hand.
THandOnClock::TClock::time_point fake_now;
THandOnClock::TClock::time_point FakeNow() {
  return fake_now;
}

struct THandOnCase {
  const char* name;
  std::chrono::microseconds apart;  // between two solutions
  int solutions;
  int most_due;  // times they go on, at most
  int least_due;
};

class HandOnClockTest : public testing::TestWithParam<THandOnCase> {};

TEST_P(HandOnClockTest, HandsOnSlowSolutionsEachAndFastOnesNowAndThen) {
  const THandOnCase& c = GetParam();
  fake_now = {};
  THandOnClock clock(&FakeNow);
  int due = 0;
  bool first_due = false;
  for (int i = 0; i < c.solutions; ++i) {
    fake_now += c.apart;
    const bool now_due = clock.Due();
    if (i == 0) first_due = now_due;
    due += now_due;
  }
  EXPECT_TRUE(first_due) << "the first solution waits for the next";
  EXPECT_LE(due, c.most_due);
  EXPECT_GE(due, c.least_due);
}

// 10 us apart: 100,000 solutions in a second go on about twenty times (every 50 ms); 5 ms apart,
// each at once.
INSTANTIATE_TEST_SUITE_P(Rates, HandOnClockTest,
                         testing::Values(THandOnCase{"Slow", 5000us, 200, 200, 200},
                                         THandOnCase{"JustSlow", 1000us, 200, 200, 200},
                                         THandOnCase{"Fast", 10us, 100000, 22, 18},
                                         THandOnCase{"VeryFast", 0us, 1000000, 1, 1}),
                         [](const testing::TestParamInfo<THandOnCase>& rate) {
                           return std::string(rate.param.name);
                         });

// A stream written to a temporary file, read as it stands.
class TReadableFile {
 public:
  TReadableFile() : file_(std::tmpfile()) {}
  ~TReadableFile() { std::fclose(file_); }
  TReadableFile(const TReadableFile&) = delete;
  TReadableFile& operator=(const TReadableFile&) = delete;

  std::FILE* File() const { return file_; }
  // What reached the file itself, past any buffer.
  long Written() const {
    struct stat status {};
    return fstat(fileno(file_), &status) == 0 ? static_cast<long>(status.st_size) : -1;
  }

 private:
  std::FILE* file_;
};

// Through the file's output: a solution that comes a while after the one before it is written
// before the next is found, though the piece is far from full.
TEST(HandOnOutputTest, ASlowListingsSolutionsAreWrittenAsTheyCome) {
  TReadableFile out;
  TReadableFile err;
  TStopSignal failed;
  TOrderedOutput output(out.File(), err.File(), 1, 1, failed);
  ASSERT_TRUE(output.WaitToStart(0));
  TFileOutput file(output, 0);
  const std::string solution = "找到方案1\n空雷\n雷空\n";
  for (int i = 1; i <= 3; ++i) {
    std::this_thread::sleep_for(3ms);
    file.AppendLines(solution);
    EXPECT_EQ(out.Written(), static_cast<long>(static_cast<std::size_t>(i) * solution.size()))
        << "solution " << i;
  }
  ASSERT_TRUE(file.Flush());
  output.Finish(0, false);
}

}  // namespace
