// The tables a frontier count keeps its frontiers in (solver/search/frontier_count.cpp): a
// frontier is its columns' states packed into 64-bit words, bit 63 of each left free. Buckets of
// fixed-size chunks hold a row's frontiers between passes; a small open-addressing table adds up
// what one bucket leads to; a memo keeps what a pass makes of each part of a frontier. All of them
// count what they hold against one budget.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Ways to reach a frontier as arithmetic; stored frontiers keep them as one 64-bit word and take
// a second only when a sum needs it. 128 bits hold 25! x 25! and more; a sum past them gives up.
__extension__ typedef unsigned __int128 TFrontierWays;

// A hash of the bits of key that mask keeps.
inline uint64_t FrontierHash(const uint64_t* key, const uint64_t* mask, std::size_t words) {
  uint64_t hash = (key[0] & mask[0]) * 0x9E3779B97F4A7C15ull;
  for (std::size_t w = 1; w < words; ++w)
    hash = (hash ^ (key[w] & mask[w])) * 0x9E3779B97F4A7C15ull;
  hash = (hash ^ (hash >> 32)) * 0xD6E8FEB86659FD93ull;
  return hash ^ (hash >> 32);
}

// Copies a key; most keys are one word.
inline void CopyFrontierKey(uint64_t* to, const uint64_t* from, std::size_t words) {
  if (words == 1) {
    *to = *from;
  } else {
    std::memcpy(to, from, words * 8);
  }
}

// Memory held for frontiers, against the budget.
struct TFrontierMemory {
  std::size_t held = 0;
  std::size_t limit = 0;
};

// Fixed-size blocks of words that the buckets of frontiers are made of. A block handed back is
// taken again before a new one is made, so a pass that reads one set of buckets while it fills
// another holds little more than the larger of the two.
class TFrontierChunkPool {
 public:
  static constexpr std::size_t kWords = 1024;  // 8 KiB a chunk

  explicit TFrontierChunkPool(TFrontierMemory& memory) : memory_(memory) {}

  /// A chunk, or null when a new one would pass the budget.
  uint64_t* Take() {
    if (!spare_.empty()) {
      uint64_t* chunk = spare_.back();
      spare_.pop_back();
      return chunk;
    }
    if (memory_.held + kWords * 8 > memory_.limit) return nullptr;
    memory_.held += kWords * 8;
    // Left uninitialised, as make_unique_for_overwrite would (which the web build's library lacks).
    owned_.push_back(std::unique_ptr<uint64_t[]>(new uint64_t[kWords]));
    return owned_.back().get();
  }

  void Give(uint64_t* chunk) { spare_.push_back(chunk); }

 private:
  TFrontierMemory& memory_;
  std::vector<std::unique_ptr<uint64_t[]>> owned_;
  std::vector<uint64_t*> spare_;
};

// Frontiers with their ways, in buckets chosen by a hash of some of their fields, each bucket a
// list of chunks handed back to the pool as it is read. The frontiers of a bucket are not merged:
// a pass adds each frontier once. Ways that fit 64 bits take one word; the few that do not go to
// a second list of the bucket, with two.
class TFrontierBuckets {
 public:
  TFrontierBuckets(std::size_t words, std::vector<uint64_t> mask, int bucket_bits,
                   TFrontierChunkPool& pool)
      : words_(words),
        mask_(std::move(mask)),
        bucket_bits_(bucket_bits),
        narrow_(std::size_t{1} << bucket_bits, TChunks(words + 1)),
        wide_(std::size_t{1} << bucket_bits, TChunks(words + 2)),
        pool_(pool) {}

  ~TFrontierBuckets() {
    for (std::size_t bucket = 0; bucket < Buckets(); ++bucket) {
      for (uint64_t* chunk : narrow_[bucket].chunks) pool_.Give(chunk);
      for (uint64_t* chunk : wide_[bucket].chunks) pool_.Give(chunk);
    }
  }
  TFrontierBuckets(const TFrontierBuckets&) = delete;
  TFrontierBuckets& operator=(const TFrontierBuckets&) = delete;

  std::size_t Size() const { return size_; }
  std::size_t Buckets() const { return narrow_.size(); }
  std::size_t BucketSize(std::size_t bucket) const {
    return narrow_[bucket].Entries() + wide_[bucket].Entries();
  }

  /// Adds a frontier that is not there yet; false when memory runs out.
  bool Add(const uint64_t* key, TFrontierWays ways) {
    const std::size_t bucket =
        bucket_bits_ == 0 ? 0 : FrontierHash(key, mask_.data(), words_) >> (64 - bucket_bits_);
    const uint64_t high = static_cast<uint64_t>(ways >> 64);
    TChunks& list = high == 0 ? narrow_[bucket] : wide_[bucket];
    if (list.at == list.end) {
      uint64_t* chunk = pool_.Take();
      if (chunk == nullptr) return false;
      list.chunks.push_back(chunk);
      list.at = chunk;
      list.end = chunk + TFrontierChunkPool::kWords / list.stride * list.stride;
    }
    CopyFrontierKey(list.at, key, words_);
    list.at[words_] = static_cast<uint64_t>(ways);
    if (high != 0) list.at[words_ + 1] = high;
    list.at += list.stride;
    ++size_;
    return true;
  }

  /// Calls visit(key, ways) for every frontier of the bucket, while it returns true, and hands
  /// the bucket's chunks back to the pool: a bucket is read once.
  template <typename TVisit>
  bool Take(std::size_t bucket, TVisit&& visit) {
    bool going = true;
    TakeList(narrow_[bucket], visit, going);
    TakeList(wide_[bucket], visit, going);
    return going;
  }

 private:
  struct TChunks {
    explicit TChunks(std::size_t words) : stride(words) {}
    std::size_t Entries() const {
      return chunks.empty() ? 0
                            : (chunks.size() - 1) * (TFrontierChunkPool::kWords / stride) +
                                  static_cast<std::size_t>(at - chunks.back()) / stride;
    }
    std::size_t stride;  // words an entry: the key's, then the ways' one or two
    std::vector<uint64_t*> chunks;
    uint64_t* at = nullptr;  // where the next entry goes in the last chunk
    uint64_t* end = nullptr;
  };

  template <typename TVisit>
  void TakeList(TChunks& list, TVisit& visit, bool& going) {
    const bool wide = list.stride == words_ + 2;
    const std::size_t stride = list.stride;
    for (std::size_t c = 0; c < list.chunks.size(); ++c) {
      const uint64_t* at = list.chunks[c];
      const uint64_t* end =
          c + 1 == list.chunks.size() ? list.at : at + TFrontierChunkPool::kWords / stride * stride;
      for (; at < end && going; at += stride) {
        TFrontierWays ways = at[words_];
        if (wide) ways |= TFrontierWays{at[words_ + 1]} << 64;
        going = visit(at, ways);
      }
      pool_.Give(list.chunks[c]);
    }
    size_ -= list.Entries();
    list = TChunks(list.stride);
  }

  std::size_t words_;
  std::vector<uint64_t> mask_;
  int bucket_bits_;
  std::vector<TChunks> narrow_;  // key, ways
  std::vector<TChunks> wide_;    // key, ways' low word, high word
  TFrontierChunkPool& pool_;
  std::size_t size_ = 0;
};

// Frontier -> ways for the frontiers that one bucket leads to: open addressing with linear
// probing over one flat array, a slot being the key's words (bit 63 of the first marks it used)
// and the low word of its ways; high words are kept only once some sum needs them. Holding one
// bucket's frontiers, it stays in the processor's cache.
class TFrontierSums {
 public:
  TFrontierSums(std::size_t words, TFrontierMemory& memory)
      : words_(words), every_bit_(words, ~uint64_t{0}), memory_(memory) {}
  ~TFrontierSums() { memory_.held -= (slots_.size() + high_.size()) * 8; }
  TFrontierSums(const TFrontierSums&) = delete;
  TFrontierSums& operator=(const TFrontierSums&) = delete;

  /// Makes room for about `expected` frontiers in the drained table; false when memory runs
  /// out.
  bool Reserve(std::size_t expected) {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, 2 * expected));
    return (slots_count_ >= wanted && slots_count_ <= 8 * wanted) || Allocate(wanted);
  }

  /// Where key's slot lies, for Add: asked for ahead, it overlaps the waits of several adds.
  uint64_t Hash(const uint64_t* key) const { return FrontierHash(key, every_bit_.data(), words_); }
  void Prefetch(uint64_t hash) const {
    __builtin_prefetch(&slots_[(hash & (slots_count_ - 1)) * Stride()], 1);
  }

  /// Adds ways under key, whose Hash is given; false when a sum passes 128 bits or memory runs
  /// out.
  bool Add(const uint64_t* key, uint64_t hash, TFrontierWays ways) {
    if (2 * (size_ + 1) > slots_count_ && !Grow()) return false;
    const std::size_t slot = Find(key, hash);
    uint64_t* held = &slots_[slot * Stride()];
    const uint64_t high = static_cast<uint64_t>(ways >> 64);
    if (held[0] == kEmpty) {
      CopyFrontierKey(held, key, words_);
      held[0] |= kUsed;
      held[words_] = static_cast<uint64_t>(ways);
      ++size_;
      return high == 0 || AddHigh(slot, high, false);
    }
    const bool carry =
        __builtin_add_overflow(held[words_], static_cast<uint64_t>(ways), &held[words_]);
    return (high == 0 && !carry) || AddHigh(slot, high, carry);
  }

  /// Calls visit(key, ways) for every frontier, while it returns true, emptying the table.
  template <typename TVisit>
  bool Drain(TVisit&& visit) {
    for (std::size_t slot = 0; slot < slots_count_; ++slot) {
      uint64_t* at = &slots_[slot * Stride()];
      if (at[0] == kEmpty) continue;
      at[0] &= ~kUsed;
      TFrontierWays ways = at[words_];
      if (!high_.empty()) ways |= TFrontierWays{high_[slot]} << 64;
      if (!visit(at, ways)) return false;
      at[0] = kEmpty;
    }
    std::fill(high_.begin(), high_.end(), 0);
    size_ = 0;
    return true;
  }

 private:
  static constexpr uint64_t kUsed = uint64_t{1} << 63;
  static constexpr uint64_t kEmpty = 0;

  std::size_t Stride() const { return words_ + 1; }

  std::size_t Find(const uint64_t* key, uint64_t hash) const {
    const std::size_t mask = slots_count_ - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const uint64_t* at = &slots_[slot * Stride()];
      if (at[0] == kEmpty) return slot;
      bool same = at[0] == (key[0] | kUsed);
      for (std::size_t w = 1; w < words_ && same; ++w) same = at[w] == key[w];
      if (same) return slot;
    }
  }

  // Adds a high word and a carry to the slot's high word; false when it passes 64 bits or memory
  // runs out.
  bool AddHigh(std::size_t slot, uint64_t high, bool carry) {
    if (high_.empty()) {
      if (memory_.held + slots_count_ * 8 > memory_.limit) return false;
      high_.assign(slots_count_, 0);
      memory_.held += high_.size() * 8;
    }
    return !__builtin_add_overflow(high_[slot], high, &high_[slot]) &&
           !__builtin_add_overflow(high_[slot], carry ? 1 : 0, &high_[slot]);
  }

  bool Allocate(std::size_t slots) {
    memory_.held -= (slots_.size() + high_.size()) * 8;
    std::vector<uint64_t>().swap(slots_);
    std::vector<uint64_t>().swap(high_);
    slots_count_ = 0;
    size_ = 0;
    if (memory_.held + slots * Stride() * 8 > memory_.limit) return false;
    slots_.assign(slots * Stride(), kEmpty);
    slots_count_ = slots;
    memory_.held += slots_.size() * 8;
    return true;
  }

  bool Grow() {
    const std::size_t old_bytes = (slots_.size() + high_.size()) * 8;
    if (memory_.held + 2 * old_bytes > memory_.limit) return false;
    std::vector<uint64_t> old;
    std::vector<uint64_t> old_high;
    old.swap(slots_);
    old_high.swap(high_);
    slots_.assign(2 * old.size(), kEmpty);
    if (!old_high.empty()) high_.assign(2 * old_high.size(), 0);
    slots_count_ *= 2;
    memory_.held += 2 * old_bytes - old_bytes;
    for (std::size_t from = 0; from < old.size() / Stride(); ++from) {
      uint64_t* at = &old[from * Stride()];
      if (at[0] == kEmpty) continue;
      at[0] &= ~kUsed;
      const std::size_t to = Find(at, Hash(at));
      at[0] |= kUsed;
      std::memcpy(&slots_[to * Stride()], at, Stride() * 8);
      if (!old_high.empty()) high_[to] = old_high[from];
    }
    return true;
  }

  std::size_t words_;
  std::vector<uint64_t> every_bit_;
  TFrontierMemory& memory_;
  std::vector<uint64_t> slots_;
  std::vector<uint64_t> high_;  // empty until some sum passes 64 bits, then one a slot
  std::size_t slots_count_ = 0;
  std::size_t size_ = 0;
};

// What a pass makes of a frontier depends only on the frontier's fields in the pass's columns
// and the row's state before it, its part: the placements found for a part are kept for every
// frontier that shares it, and there are far fewer parts than frontiers. Open addressing over
// parts; their placements (a part each) in one array, all within a bound of memory, past which
// placements are found again for each frontier.
class TPlacementMemo {
 public:
  TPlacementMemo(std::size_t words, std::size_t most_bytes, TFrontierMemory& memory)
      : words_(words),
        every_bit_(words, ~uint64_t{0}),
        most_words_(most_bytes / 8),
        memory_(memory) {}
  ~TPlacementMemo() { Clear(); }
  TPlacementMemo(const TPlacementMemo&) = delete;
  TPlacementMemo& operator=(const TPlacementMemo&) = delete;

  void Clear() {
    memory_.held -= (slots_.capacity() + placements_.capacity()) * 8;
    std::vector<uint64_t>().swap(slots_);
    std::vector<uint64_t>().swap(placements_);
    slots_count_ = 0;
    size_ = 0;
  }

  /// The placements kept for part, `count` parts one after the other; null when none are kept.
  const uint64_t* Find(const uint64_t* part, std::size_t& count) const {
    if (slots_.empty()) return nullptr;
    const uint64_t* at = &slots_[Slot(part) * Stride()];
    if (at[0] == kEmpty) return nullptr;
    count = at[words_ + 1];
    return placements_.data() + at[words_];  // may be the end: a part that reaches nothing
  }

  /// Keeps `count` placements for a part not kept yet, when there is room.
  void Keep(const uint64_t* part, const uint64_t* placements, std::size_t count) {
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(64, 4 * (size_ + 1)));
    const std::size_t more =
        (slots_.empty() || 2 * (size_ + 1) > Slots() ? slots * Stride() : 0) + count * words_;
    if (Words() + more > most_words_ || memory_.held + more * 8 > memory_.limit) return;
    if (slots_.empty() || 2 * (size_ + 1) > Slots()) Grow(slots);
    memory_.held -= placements_.capacity() * 8;
    uint64_t* at = &slots_[Slot(part) * Stride()];
    CopyFrontierKey(at, part, words_);
    at[0] |= kUsed;
    at[words_] = placements_.size();
    at[words_ + 1] = count;
    placements_.insert(placements_.end(), placements, placements + count * words_);
    memory_.held += placements_.capacity() * 8;
    ++size_;
  }

 private:
  static constexpr uint64_t kUsed = uint64_t{1} << 63;
  static constexpr uint64_t kEmpty = 0;

  // A slot holds a part, where its placements begin and how many there are.
  std::size_t Stride() const { return words_ + 2; }
  std::size_t Slots() const { return slots_count_; }
  std::size_t Words() const { return slots_.capacity() + placements_.capacity(); }

  // A part's slot, or the empty one where it would go.
  std::size_t Slot(const uint64_t* part) const {
    const std::size_t mask = Slots() - 1;
    for (std::size_t slot = FrontierHash(part, every_bit_.data(), words_) & mask;;
         slot = (slot + 1) & mask) {
      const uint64_t* at = &slots_[slot * Stride()];
      if (at[0] == kEmpty) return slot;
      bool same = at[0] == (part[0] | kUsed);
      for (std::size_t w = 1; w < words_ && same; ++w) same = at[w] == part[w];
      if (same) return slot;
    }
  }

  void Grow(std::size_t slots) {
    std::vector<uint64_t> old(slots * Stride(), kEmpty);
    old.swap(slots_);
    slots_count_ = slots;
    memory_.held += slots_.capacity() * 8;
    memory_.held -= old.capacity() * 8;
    for (std::size_t from = 0; from < old.size(); from += Stride()) {
      uint64_t* at = &old[from];
      if (at[0] == kEmpty) continue;
      at[0] &= ~kUsed;
      const std::size_t to = Slot(at);
      at[0] |= kUsed;
      std::memcpy(&slots_[to * Stride()], at, Stride() * 8);
    }
  }

  std::size_t words_;
  std::vector<uint64_t> every_bit_;
  std::size_t most_words_;
  TFrontierMemory& memory_;
  std::vector<uint64_t> slots_;
  std::size_t slots_count_ = 0;
  std::vector<uint64_t> placements_;
  std::size_t size_ = 0;
};
