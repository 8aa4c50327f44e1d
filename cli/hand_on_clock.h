// When solutions held for a bigger write should go on to the output at once: a listing is
// written in pieces of many solutions, and a slow search would keep its first solutions back
// until a piece is full. Solutions that come slowly go on one by one, fast ones at least every
// few hundredths of a second. Past the first few thousand, the clock is read only now and then
// while solutions come fast, where a read costs a quarter of a solution: the few solutions
// between two reads may then wait for the next ones when the search slows down.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

class THandOnClock {
 public:
  using TClock = std::chrono::steady_clock;
  using TNow = TClock::time_point (*)();

  // The first solution goes on at once, however soon it comes.
  explicit THandOnClock(TNow now = &TClock::now)
      : now_(now), checked_(now()), handed_(checked_ - kLongestHeld) {}

  /// Called as each solution is held; true: hand on what is held, that solution included.
  bool Due() {
    if (--countdown_ > 0) return false;
    const TClock::time_point now = now_();
    const bool slow = now - checked_ >= kSlow;
    checked_ = now;
    if (exact_ > 0) --exact_;
    stride_ = slow || exact_ > 0 ? 1 : std::min(stride_ * 2, kLongestStride);
    countdown_ = stride_;
    if (!slow && now - handed_ < kLongestHeld) return false;
    handed_ = now;
    return true;
  }

  /// Solutions coming further apart than this go on one by one.
  static constexpr std::chrono::milliseconds kSlow{1};
  /// Solutions coming fast go on at least this often.
  static constexpr std::chrono::milliseconds kLongestHeld{50};
  /// The clock is read at each of the first this many solutions, then at most this many apart.
  static constexpr std::size_t kExactSolutions = 4096;
  static constexpr std::size_t kLongestStride = 64;

 private:
  TNow now_;
  TClock::time_point checked_;           // when the clock was last read
  TClock::time_point handed_;            // when solutions were last handed on
  std::size_t stride_ = 1;               // solutions from one read of the clock to the next
  std::size_t countdown_ = 1;            // solutions until the next read
  std::size_t exact_ = kExactSolutions;  // reads left before they may come further apart
};
