// What a pass of a frontier count (solver/count/frontier_count.cpp) makes of an entry depends
// only on the entry (the part of a frontier the pass reads): the targets found for an entry are
// kept for every frontier that shares it, and there are far fewer entries than frontiers. An
// array by the entry's number says where its targets lie in one list; all within a bound of
// memory, past which targets are found again for each frontier.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/count/frontier_memory.h"

class TPlacementMemo {
 public:
  TPlacementMemo(std::size_t most_bytes, TFrontierMemory& memory)
      : most_bytes_(most_bytes), memory_(memory) {}
  ~TPlacementMemo() { memory_.held -= Bytes(); }
  TPlacementMemo(const TPlacementMemo&) = delete;
  TPlacementMemo& operator=(const TPlacementMemo&) = delete;

  /// Forgets every entry's targets, for a pass over entries 0 to entries - 1.
  void Reset(std::size_t entries) {
    memory_.held -= Bytes();
    std::vector<uint64_t>().swap(where_);
    targets_.clear();
    if (entries * 8 <= most_bytes_ && memory_.held + entries * 8 <= memory_.limit)
      where_.assign(entries, kUnknown);
    memory_.held += Bytes();
  }

  /// Whether targets are kept for entry: then `count` of them from `targets` on.
  bool Find(uint32_t entry, const uint32_t*& targets, std::size_t& count) const {
    if (where_.empty() || where_[entry] == kUnknown) return false;
    count = static_cast<std::size_t>(where_[entry] & 0xFFFFFFFFu);
    targets = targets_.data() + (where_[entry] >> 32);  // the end for an entry that reaches nothing
    return true;
  }

  /// Keeps `count` targets for an entry not kept yet, when there is room.
  void Keep(uint32_t entry, const uint32_t* targets, std::size_t count) {
    if (where_.empty() || count > 0xFFFFFFFFu) return;
    const std::size_t wanted = targets_.size() + count;
    if (wanted > targets_.capacity()) {
      const std::size_t capacity = std::max(wanted, 2 * targets_.capacity());
      const std::size_t more = (capacity - targets_.capacity()) * 4;
      if (Bytes() + more > most_bytes_ || memory_.held + more > memory_.limit) return;
      memory_.held -= Bytes();
      targets_.reserve(capacity);
      memory_.held += Bytes();
    }
    where_[entry] = uint64_t{targets_.size()} << 32 | count;
    targets_.insert(targets_.end(), targets, targets + count);
  }

 private:
  static constexpr uint64_t kUnknown = ~uint64_t{0};

  std::size_t Bytes() const { return where_.capacity() * 8 + targets_.capacity() * 4; }

  std::size_t most_bytes_;
  TFrontierMemory& memory_;
  std::vector<uint64_t> where_;    // an entry's first target << 32 | how many, or kUnknown
  std::vector<uint32_t> targets_;  // the targets of every entry kept, one entry's after another
};
