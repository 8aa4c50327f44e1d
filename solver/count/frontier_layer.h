// The frontiers a frontier count (solver/count/frontier_count.cpp) holds between two passes. A
// frontier is two numbers: its group (the part the next pass leaves alone) and its entry (the
// part the next pass reads and changes). They wait in buckets by group, each bucket a list of
// chunks, and are read a bucket at a time, sorted there by group, so that the pass adds up one
// group's sums at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "solver/count/frontier_memory.h"

// A frontier as a pass reads it within its group: ways that fit 64 bits, and those that do not.
struct TNarrowFrontier {
  uint32_t entry;
  uint64_t ways;
};
struct TWideFrontier {
  uint32_t entry;
  uint64_t low;
  uint64_t high;
};

class TFrontierLayer {
 public:
  /// In 2^bucket_bits buckets, a group's being the low bits of its number.
  TFrontierLayer(int bucket_bits, TFrontierChunkPool& pool, TFrontierMemory& memory)
      : bucket_bits_(bucket_bits),
        bucket_mask_((std::size_t{1} << bucket_bits) - 1),
        narrow_(std::size_t{1} << bucket_bits, TChunks(2)),
        wide_(std::size_t{1} << bucket_bits, TChunks(3)),
        pool_(pool),
        memory_(memory) {}

  ~TFrontierLayer() {
    for (std::size_t bucket = 0; bucket < Buckets(); ++bucket) {
      for (uint64_t* chunk : narrow_[bucket].chunks) pool_.Give(chunk);
      for (uint64_t* chunk : wide_[bucket].chunks) pool_.Give(chunk);
    }
    memory_.held -= SortedBytes();
  }
  TFrontierLayer(const TFrontierLayer&) = delete;
  TFrontierLayer& operator=(const TFrontierLayer&) = delete;

  std::size_t Size() const { return size_; }
  std::size_t Buckets() const { return narrow_.size(); }

  /// Adds a frontier that is not there yet; false when memory runs out.
  bool Add(uint32_t group, uint32_t entry, TFrontierWays ways) {
    const std::size_t bucket = group & bucket_mask_;
    const uint64_t high = static_cast<uint64_t>(ways >> 64);
    TChunks& list = high == 0 ? narrow_[bucket] : wide_[bucket];
    if (list.at == list.end && !NewChunk(list)) return false;
    list.at[0] = uint64_t{group} << 32 | entry;
    list.at[1] = static_cast<uint64_t>(ways);
    if (high != 0) list.at[2] = high;
    list.at += list.stride;
    ++size_;
    return true;
  }

  /// Calls visit(group, narrow, narrow_end, wide, wide_end) for each group of the bucket in turn,
  /// while it returns true, with the group's frontiers, and hands the bucket's chunks back to the
  /// pool: a bucket is read once. `groups` is how many groups there are in all. False when
  /// memory runs out or visit returns false.
  template <typename TVisit>
  bool TakeByGroup(std::size_t bucket, std::size_t groups, TVisit&& visit) {
    const std::size_t in_bucket = groups == 0 ? 0 : ((groups - 1) >> bucket_bits_) + 1;
    if (!Sort(narrow_[bucket], in_bucket, narrow_sorted_, narrow_ends_) ||
        !Sort(wide_[bucket], in_bucket, wide_sorted_, wide_ends_))
      return false;
    for (std::size_t local = 0; local < in_bucket; ++local) {
      const std::size_t narrow_begin = local == 0 ? 0 : narrow_ends_[local - 1];
      const std::size_t wide_begin = local == 0 ? 0 : wide_ends_[local - 1];
      if (narrow_begin == narrow_ends_[local] && wide_begin == wide_ends_[local]) continue;
      const uint32_t group = static_cast<uint32_t>(local << bucket_bits_ | bucket);
      if (!visit(group, narrow_sorted_.data() + narrow_begin,
                 narrow_sorted_.data() + narrow_ends_[local], wide_sorted_.data() + wide_begin,
                 wide_sorted_.data() + wide_ends_[local]))
        return false;
    }
    return true;
  }

  /// Calls visit(ways) for every frontier, while it returns true.
  template <typename TVisit>
  bool EachWays(TVisit&& visit) const {
    bool going = true;
    for (std::size_t bucket = 0; bucket < Buckets() && going; ++bucket) {
      Each(narrow_[bucket],
           [&](const uint64_t* at) { going = going && visit(TFrontierWays{at[1]}); });
      Each(wide_[bucket],
           [&](const uint64_t* at) { going = going && visit(TFrontierWays{at[2]} << 64 | at[1]); });
    }
    return going;
  }

 private:
  struct TChunks {
    explicit TChunks(std::size_t words) : stride(words) {}
    std::size_t stride;  // words a frontier: group and entry, then the ways' one or two
    std::vector<uint64_t*> chunks;
    uint64_t* at = nullptr;  // where the next frontier goes in the last chunk
    uint64_t* end = nullptr;
  };

  bool NewChunk(TChunks& list) {
    uint64_t* chunk = pool_.Take();
    if (chunk == nullptr) return false;
    list.chunks.push_back(chunk);
    list.at = chunk;
    list.end = chunk + TFrontierChunkPool::kWords / list.stride * list.stride;
    return true;
  }

  // Calls visit(frontier's words) for each frontier of the list.
  template <typename TVisit>
  static void Each(const TChunks& list, TVisit&& visit) {
    for (std::size_t c = 0; c < list.chunks.size(); ++c) {
      const uint64_t* at = list.chunks[c];
      const uint64_t* end = c + 1 == list.chunks.size()
                                ? list.at
                                : at + TFrontierChunkPool::kWords / list.stride * list.stride;
      for (; at < end; at += list.stride) visit(at);
    }
  }

  static uint32_t GroupOf(const uint64_t* at) { return static_cast<uint32_t>(at[0] >> 32); }
  static uint32_t EntryOf(const uint64_t* at) { return static_cast<uint32_t>(at[0]); }

  // Moves a list's frontiers into `sorted` by group (a counting sort on the group's number
  // within the bucket), `ends` where each group's end up, and hands the list's chunks back.
  template <typename TFrontier>
  bool Sort(TChunks& list, std::size_t in_bucket, std::vector<TFrontier>& sorted,
            std::vector<std::size_t>& ends) {
    const std::size_t old_bytes = SortedBytes();
    ends.assign(in_bucket + 1, 0);
    std::size_t count = 0;
    Each(list, [&](const uint64_t* at) {
      ++ends[(GroupOf(at) >> bucket_bits_) + 1];
      ++count;
    });
    if (count > sorted.capacity() &&
        memory_.held + (count - sorted.capacity()) * sizeof(TFrontier) > memory_.limit)
      return false;
    sorted.resize(count);
    memory_.held += SortedBytes() - old_bytes;
    for (std::size_t local = 1; local <= in_bucket; ++local) ends[local] += ends[local - 1];
    // ends[local] is now where the group begins; as it is filled it moves to where it ends.
    Each(list, [&](const uint64_t* at) {
      std::size_t& to = ends[GroupOf(at) >> bucket_bits_];
      if constexpr (std::is_same_v<TFrontier, TNarrowFrontier>) {
        sorted[to++] = {EntryOf(at), at[1]};
      } else {
        sorted[to++] = {EntryOf(at), at[1], at[2]};
      }
    });
    for (uint64_t* chunk : list.chunks) pool_.Give(chunk);
    size_ -= count;
    list = TChunks(list.stride);
    return true;
  }

  std::size_t SortedBytes() const {
    return narrow_sorted_.capacity() * sizeof(TNarrowFrontier) +
           wide_sorted_.capacity() * sizeof(TWideFrontier) +
           (narrow_ends_.capacity() + wide_ends_.capacity()) * sizeof(std::size_t);
  }

  int bucket_bits_;
  std::size_t bucket_mask_;
  std::vector<TChunks> narrow_;  // group and entry, ways
  std::vector<TChunks> wide_;    // group and entry, ways' low word, high word
  TFrontierChunkPool& pool_;
  TFrontierMemory& memory_;
  std::size_t size_ = 0;
  std::vector<TNarrowFrontier> narrow_sorted_;  // a bucket's, being read, by group
  std::vector<TWideFrontier> wide_sorted_;
  std::vector<std::size_t> narrow_ends_;  // where each group of the bucket ends in them
  std::vector<std::size_t> wide_ends_;
};
