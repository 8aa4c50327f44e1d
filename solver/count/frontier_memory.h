// What every table of a frontier count (solver/count/frontier_count.cpp) shares: the ways to
// reach a frontier as arithmetic, the memory they all count against one budget, and the
// fixed-size chunks the frontiers between passes are kept in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Ways to reach a frontier as arithmetic; stored frontiers keep them as one 64-bit word and take
// a second only when a sum needs it. 128 bits hold 25! x 25! and more; a sum past them gives up.
__extension__ typedef unsigned __int128 TFrontierWays;

// Memory held for frontiers, against the budget.
struct TFrontierMemory {
  std::size_t held = 0;
  std::size_t limit = 0;
};

// Fixed-size blocks of words that the buckets of frontiers are made of, cut from slabs of 2 MiB
// (on Linux, asked for as huge pages: a count's hundreds of megabytes are then touched in a few
// hundred page faults, not tens of thousands). A block handed back is taken again before a new
// one is cut, so a pass that reads one set of buckets while it fills another holds little more
// than the larger of the two.
class TFrontierChunkPool {
 public:
  static constexpr std::size_t kWords = 1024;  // 8 KiB a chunk

  explicit TFrontierChunkPool(TFrontierMemory& memory) : memory_(memory) {}
  ~TFrontierChunkPool() {
    for (const TSlab& slab : slabs_) {
      memory_.held -= slab.bytes;
      ::operator delete[](slab.words, std::align_val_t{kSlabAlignment});
    }
  }
  TFrontierChunkPool(const TFrontierChunkPool&) = delete;
  TFrontierChunkPool& operator=(const TFrontierChunkPool&) = delete;

  /// A chunk, or null when a new one would pass the budget.
  uint64_t* Take() {
    if (!spare_.empty()) {
      uint64_t* chunk = spare_.back();
      spare_.pop_back();
      return chunk;
    }
    if (next_ == end_ && !NewSlab()) return nullptr;
    uint64_t* chunk = next_;
    next_ += kWords;
    return chunk;
  }

  void Give(uint64_t* chunk) { spare_.push_back(chunk); }

 private:
  static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;
#if defined(__linux__)
  static constexpr std::size_t kSlabAlignment = kSlabBytes;  // a huge page's
#else
  static constexpr std::size_t kSlabAlignment = 64;  // a cache line's
#endif
  static constexpr std::size_t kChunkBytes = kWords * 8;

  struct TSlab {
    uint64_t* words;
    std::size_t bytes;
  };

  // A slab of 2 MiB, or a smaller one (left uninitialised) when that would pass the budget.
  bool NewSlab() {
    const std::size_t room = memory_.limit > memory_.held ? memory_.limit - memory_.held : 0;
    const std::size_t bytes = std::min(kSlabBytes, room / kChunkBytes * kChunkBytes);
    if (bytes == 0) return false;
    auto* words = static_cast<uint64_t*>(::operator new[](bytes, std::align_val_t{kSlabAlignment}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes == kSlabBytes) madvise(words, bytes, MADV_HUGEPAGE);
#endif
    slabs_.push_back({words, bytes});
    memory_.held += bytes;
    next_ = words;
    end_ = words + bytes / 8;
    return true;
  }

  TFrontierMemory& memory_;
  std::vector<TSlab> slabs_;
  std::vector<uint64_t*> spare_;
  uint64_t* next_ = nullptr;  // the next chunk of the last slab not yet taken
  uint64_t* end_ = nullptr;
};
