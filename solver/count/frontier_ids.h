// Small numbers for the values of part of a frontier (a half's columns, with or without the
// row's state) for a frontier count (solver/count/frontier_count.cpp): the values are few next
// to the frontiers, and with a number each a frontier is two of them, the sums of a pass are an
// array, and the placements of a value a list of numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/count/frontier_memory.h"

// A hash of a value of `words` words.
inline uint64_t FrontierHash(const uint64_t* value, std::size_t words) {
  uint64_t hash = value[0] * 0x9E3779B97F4A7C15ull;
  for (std::size_t w = 1; w < words; ++w) hash = (hash ^ value[w]) * 0x9E3779B97F4A7C15ull;
  hash = (hash ^ (hash >> 32)) * 0xD6E8FEB86659FD93ull;
  return hash ^ (hash >> 32);
}

// Values of a fixed number of words, numbered 0, 1, 2... in the order they are first seen; open
// addressing with linear probing over their numbers.
class TFrontierIds {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;  // no room for another value

  TFrontierIds(std::size_t words, TFrontierMemory& memory) : words_(words), memory_(memory) {}
  ~TFrontierIds() { memory_.held -= Bytes(); }
  TFrontierIds(const TFrontierIds&) = delete;
  TFrontierIds& operator=(const TFrontierIds&) = delete;

  std::size_t Size() const { return size_; }
  std::size_t Words() const { return words_; }

  /// The value numbered id; it moves when a value is added.
  const uint64_t* Value(uint32_t id) const { return &values_[id * words_]; }

  /// The value's number, given it when it is new; kNone when memory runs out.
  uint32_t Id(const uint64_t* value) {
    if (2 * (size_ + 1) > slots_.size() && !Grow()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = FrontierHash(value, words_) & mask;; slot = (slot + 1) & mask) {
      const uint32_t held = slots_[slot];
      if (held == 0) {
        if (size_ == kNone - 1 || !MakeRoom()) return kNone;
        values_.insert(values_.end(), value, value + words_);
        slots_[slot] = static_cast<uint32_t>(++size_);
        return static_cast<uint32_t>(size_ - 1);
      }
      if (std::memcmp(Value(held - 1), value, words_ * 8) == 0) return held - 1;
    }
  }

 private:
  std::size_t Bytes() const { return slots_.capacity() * 4 + values_.capacity() * 8; }

  // Room in values_ for one more value, within the budget.
  bool MakeRoom() {
    if (values_.size() + words_ <= values_.capacity()) return true;
    const std::size_t wanted = std::max<std::size_t>(16 * words_, 2 * values_.capacity());
    if (memory_.held + (wanted - values_.capacity()) * 8 > memory_.limit) return false;
    memory_.held -= Bytes();
    values_.reserve(wanted);
    memory_.held += Bytes();
    return true;
  }

  bool Grow() {
    const std::size_t slots = std::max<std::size_t>(64, 2 * slots_.size());
    if (memory_.held + (slots - slots_.capacity()) * 4 > memory_.limit) return false;
    memory_.held -= Bytes();
    std::vector<uint32_t>(slots, 0).swap(slots_);
    memory_.held += Bytes();
    for (std::size_t id = 0; id < size_; ++id) {
      std::size_t slot = FrontierHash(Value(static_cast<uint32_t>(id)), words_) & (slots - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots - 1);
      slots_[slot] = static_cast<uint32_t>(id + 1);
    }
    return true;
  }

  std::size_t words_;
  TFrontierMemory& memory_;
  std::vector<uint32_t> slots_;   // a value's number + 1, or 0 for an empty slot
  std::vector<uint64_t> values_;  // words_ a value, in the order of their numbers
  std::size_t size_ = 0;
};
