#include "solver/lines/line_cache.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t kStatesPerLine = 256;
constexpr std::size_t kFirstStatesPerLine = 8;
// The table doubles after this many stores per slot, its entries dropped.
constexpr std::size_t kStoresPerSlotBeforeGrowth = 4;
// The longest line whose two masks fit in one word.
constexpr int kLongestPackedLine = 32;

uint64_t Mix(uint64_t hash) {
  hash ^= hash >> 31;
  hash *= 0xbf58476d1ce4e5b9ull;
  hash ^= hash >> 29;
  hash *= 0x94d049bb133111ebull;
  return hash ^ (hash >> 32);
}

uint64_t Low(TLineMask mask) {
  return static_cast<uint64_t>(mask);
}

uint64_t High(TLineMask mask) {
  return static_cast<uint64_t>(mask >> 64);
}

}  // namespace

TLineCache::TLineCache(int lines, int longest, std::size_t bytes)
    : packed_(longest <= kLongestPackedLine) {
  // Slots a power of two: up to a few hundred states a line within the memory, at least one a
  // line. The table starts small and grows while it fills, since touching fresh memory costs
  // more than an easy puzzle's whole search.
  const std::size_t line_count = static_cast<std::size_t>(std::max(lines, 1));
  const std::size_t wanted = line_count * kStatesPerLine;
  while ((most_slots_ < wanted && most_slots_ * 2 * SlotBytes() <= bytes) ||
         most_slots_ < line_count)
    most_slots_ *= 2;
  std::size_t slots = 1;
  while (slots < most_slots_ && slots < line_count * kFirstStatesPerLine) slots *= 2;
  Allocate(slots);
}

void TLineCache::Allocate(std::size_t slots) {
  mask_ = slots - 1;
  stores_since_growth_ = 0;
  // calloc maps large tables as untouched zero pages instead of clearing them.
  void* memory = std::calloc(slots, SlotBytes());
  if (memory == nullptr) throw std::bad_alloc();
  memory_.reset(memory);
}

TLineCache::TSplitMask TLineCache::Split(TLineMask mask) {
  return TSplitMask{Low(mask), High(mask)};
}

TLineMask TLineCache::Join(TSplitMask mask) {
  return (TLineMask{mask.high} << 64) | mask.low;
}

uint64_t TLineCache::Pack(TLineMask may_run, TLineMask may_gap) {
  return Low(may_run) | (Low(may_gap) << kLongestPackedLine);
}

uint64_t TLineCache::Hash(int line, TLineMask may_run, TLineMask may_gap) {
  uint64_t hash = Mix(Low(may_run) ^ static_cast<uint64_t>(line));
  hash = Mix(hash ^ Low(may_gap));
  if ((High(may_run) | High(may_gap)) != 0) hash = Mix(hash ^ High(may_run) ^ Mix(High(may_gap)));
  return hash;
}

uint64_t TLineCache::PackedHash(int line, uint64_t packed) {
  // The golden ratio's multiple spreads the lines apart before the mixing.
  return Mix(packed + static_cast<uint64_t>(line) * 0x9e3779b97f4a7c15ull);
}

std::optional<bool> TLineCache::Find(int line, TLineMask& may_run, TLineMask& may_gap) const {
  if (packed_) {
    const uint64_t before = Pack(may_run, may_gap);
    const TPackedSlot& entry = PackedSlots()[SlotOf(PackedHash(line, before))];
    if (entry.line_plus_one != line + 1 || entry.before != before) return std::nullopt;
    if (entry.solvable) {
      constexpr uint64_t kHalf = (uint64_t{1} << kLongestPackedLine) - 1;
      may_run = entry.after & kHalf;
      may_gap = entry.after >> kLongestPackedLine;
    }
    return entry.solvable;
  }
  const TSlot& entry = Slots()[SlotOf(Hash(line, may_run, may_gap))];
  if (entry.line_plus_one != line + 1 || Join(entry.run_before) != may_run ||
      Join(entry.gap_before) != may_gap)
    return std::nullopt;
  if (entry.solvable) {
    may_run = Join(entry.run_after);
    may_gap = Join(entry.gap_after);
  }
  return entry.solvable;
}

void TLineCache::Store(int line, TLineMask run_before, TLineMask gap_before, TLineMask run_after,
                       TLineMask gap_after, bool solvable) {
  if (++stores_since_growth_ > kStoresPerSlotBeforeGrowth * (mask_ + 1) && mask_ + 1 < most_slots_)
    Allocate(2 * (mask_ + 1));
  if (packed_) {
    const uint64_t before = Pack(run_before, gap_before);
    PackedSlots()[SlotOf(PackedHash(line, before))] =
        TPackedSlot{before, Pack(run_after, gap_after), line + 1, solvable};
    return;
  }
  Slots()[SlotOf(Hash(line, run_before, gap_before))] = TSlot{
      Split(run_before), Split(gap_before), Split(run_after), Split(gap_after), line + 1, solvable};
}
