#include "solver/line_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kStatesPerLine = 256;
constexpr std::size_t kFirstStatesPerLine = 8;
// The table doubles after this many stores per slot, its entries dropped.
constexpr std::size_t kStoresPerSlotBeforeGrowth = 4;

}  // namespace

TLineCache::TLineCache(int lines, int longest, std::size_t bytes)
    : longest_(static_cast<std::size_t>(std::max(longest, 1))) {
  // Slots a power of two: up to a few hundred states a line within the memory, at least one a
  // line. The table starts small and grows while it fills, since touching fresh memory costs
  // more than an easy puzzle's whole search.
  const std::size_t per_slot = sizeof(TSlot) + 2 * longest_;
  const std::size_t wanted = static_cast<std::size_t>(lines) * kStatesPerLine;
  most_slots_ = 1;
  while ((most_slots_ < wanted && most_slots_ * 2 * per_slot <= bytes) ||
         most_slots_ < static_cast<std::size_t>(lines))
    most_slots_ *= 2;
  std::size_t slots = 1;
  while (slots < most_slots_ && slots < static_cast<std::size_t>(lines) * kFirstStatesPerLine)
    slots *= 2;
  Allocate(slots);
}

void TLineCache::Allocate(std::size_t slots) {
  mask_ = slots - 1;
  stores_since_growth_ = 0;
  slots_ = Zeroed<TSlot>(slots);
  before_ = Zeroed<TCellSet>(slots * longest_);
  after_ = Zeroed<TCellSet>(slots * longest_);
}

template <typename T>
TLineCache::TZeroed<T> TLineCache::Zeroed(std::size_t count) {
  // calloc maps large tables as untouched zero pages instead of clearing them.
  void* memory = std::calloc(count, sizeof(T));
  if (memory == nullptr) throw std::bad_alloc();
  return TZeroed<T>(static_cast<T*>(memory));
}

uint64_t TLineCache::Hash(int line, const std::vector<TCellSet>& cells) {
  // FNV-1a over the line's number and its cells, then mixed so the low bits spread.
  uint64_t hash = 14695981039346656037ull ^ static_cast<uint64_t>(line);
  for (TCellSet cell : cells) hash = (hash ^ cell) * 1099511628211ull;
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ull;
  return hash ^ (hash >> 32);
}

std::optional<bool> TLineCache::Find(int line, std::vector<TCellSet>& cells) {
  const uint64_t hash = Hash(line, cells);
  const std::size_t slot = SlotOf(hash);
  const TSlot& entry = slots_[slot];
  if (entry.hash != hash || entry.line_plus_one != line + 1) return std::nullopt;
  if (std::memcmp(&before_[slot * longest_], cells.data(), cells.size()) != 0) return std::nullopt;
  if (entry.solvable) std::memcpy(cells.data(), &after_[slot * longest_], cells.size());
  return entry.solvable;
}

void TLineCache::Store(int line, const std::vector<TCellSet>& before,
                       const std::vector<TCellSet>& after, bool solvable) {
  if (++stores_since_growth_ > kStoresPerSlotBeforeGrowth * (mask_ + 1) && mask_ + 1 < most_slots_)
    Allocate(2 * (mask_ + 1));
  const uint64_t hash = Hash(line, before);
  const std::size_t slot = SlotOf(hash);
  slots_[slot] = TSlot{hash, line + 1, solvable};
  std::memcpy(&before_[slot * longest_], before.data(), before.size());
  if (solvable) std::memcpy(&after_[slot * longest_], after.data(), after.size());
}
