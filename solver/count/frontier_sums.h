// The sums of one group in a pass of a frontier count (solver/count/frontier_count.cpp): the ways
// to reach each target (the numbered part a pass makes), in an array by the target's number. The
// targets touched are listed, so that handing the sums on and clearing them costs only what
// the group reached. Sums are 64-bit words, with a second word a target once some sum needs it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/count/frontier_memory.h"

class TFrontierSums {
 public:
  explicit TFrontierSums(TFrontierMemory& memory) : memory_(memory) {}
  ~TFrontierSums() { memory_.held -= Bytes(); }
  TFrontierSums(const TFrontierSums&) = delete;
  TFrontierSums& operator=(const TFrontierSums&) = delete;

  /// Makes room for targets 0 to targets - 1, keeping the sums; false when memory runs out.
  bool Fit(std::size_t targets) {
    if (targets <= low_.size()) return true;
    const std::size_t size = std::max(targets, 2 * low_.size());
    const std::size_t more = (size - low_.size()) * (high_.empty() ? 12 : 20);
    if (memory_.held + more > memory_.limit) return false;
    memory_.held -= Bytes();
    low_.resize(size, 0);
    if (!high_.empty()) high_.resize(size, 0);
    touched_.resize(size + 1);  // each target once, and the place written past them
    memory_.held += Bytes();
    return true;
  }

  /// Adds ways below 2^64 to target's sum; false when it passes 128 bits or memory runs out.
  bool Add(uint32_t target, uint64_t ways) {
    uint64_t& sum = low_[target];
    Touch(target, sum);
    return !__builtin_add_overflow(sum, ways, &sum) || AddHigh(target, 0, true);
  }

  /// Adds ways of two words to target's sum, as Add.
  bool Add(uint32_t target, uint64_t low, uint64_t high) {
    uint64_t& sum = low_[target];
    Touch(target, sum);
    const bool carry = __builtin_add_overflow(sum, low, &sum);
    return AddHigh(target, high, carry);
  }

  /// Calls visit(target, ways) for every target touched since the last Drain, while it returns
  /// true, and clears their sums.
  template <typename TVisit>
  bool Drain(TVisit&& visit) {
    for (std::size_t t = 0; t < touched_count_; ++t) {
      const uint32_t target = touched_[t];
      TFrontierWays ways = low_[target];
      low_[target] = 0;
      if (!high_.empty()) {
        ways |= TFrontierWays{high_[target]} << 64;
        high_[target] = 0;
      }
      if (!visit(target, ways)) return false;
    }
    touched_count_ = 0;
    return true;
  }

 private:
  std::size_t Bytes() const {
    return (low_.capacity() + high_.capacity()) * 8 + touched_.capacity() * 4;
  }

  // Lists target when its sum is still zero, without a branch on the sum: the list's next place
  // is written either way and kept only then.
  void Touch(uint32_t target, uint64_t sum) {
    touched_[touched_count_] = target;
    if (high_.empty()) {
      touched_count_ += sum == 0 ? 1 : 0;
    } else {
      touched_count_ += (sum | high_[target]) == 0 ? 1 : 0;
    }
  }

  // Adds a high word and a carry to target's high word; false when it passes 64 bits or memory
  // runs out.
  bool AddHigh(uint32_t target, uint64_t high, bool carry) {
    if (high_.empty()) {
      if (high == 0 && !carry) return true;
      if (memory_.held + low_.size() * 8 > memory_.limit) return false;
      memory_.held -= Bytes();
      high_.assign(low_.size(), 0);
      memory_.held += Bytes();
    }
    uint64_t& sum = high_[target];
    return !__builtin_add_overflow(sum, high, &sum) &&
           !__builtin_add_overflow(sum, carry ? 1 : 0, &sum);
  }

  TFrontierMemory& memory_;
  std::vector<uint64_t> low_;      // each target's sum, its low word
  std::vector<uint64_t> high_;     // empty until some sum passes 64 bits, then one a target
  std::vector<uint32_t> touched_;  // targets whose sums are not zero, each once, and room
  std::size_t touched_count_ = 0;
};
