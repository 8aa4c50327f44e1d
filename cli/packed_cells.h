// A solution's cells packed eight to a byte, as the listing's thread is handed them: an eighth
// of the bytes that pass from the search's processor to the thread's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

/// Bytes that hold `cells` cells packed.
constexpr std::size_t PackedBytes(std::size_t cells) {
  return (cells + 7) / 8;
}

/// Packs `count` cells of 0 or 1 (TGrid::Cells) into PackedBytes(count) bytes: cell i is bit
/// i % 8 of byte i / 8.
inline void PackCells(const uint8_t* cells, std::size_t count, uint8_t* packed) {
  // The multiplication moves byte j's bit to bit 56 + j, and no two products meet.
  const auto pack_eight = [](const uint8_t* eight) {
    uint64_t word = 0;
    std::memcpy(&word, eight, 8);
    return static_cast<uint8_t>((word * 0x0102040810204080) >> 56);
  };
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) *packed++ = pack_eight(cells + i);
  if (i == count) return;
  if (count >= 8) {
    // The last eight cells, shifted down past those already packed.
    *packed = static_cast<uint8_t>(pack_eight(cells + count - 8) >> (8 - (count - i)));
    return;
  }
  unsigned last = 0;
  for (std::size_t j = 0; i + j < count; ++j) last |= unsigned{cells[i + j]} << j;
  *packed = static_cast<uint8_t>(last);
}

/// The cells that PackCells packed, back as `count` bytes of 0 or 1.
inline void UnpackCells(const uint8_t* packed, std::size_t count, uint8_t* cells) {
  // Each byte's eight cells as they lie in memory, from a table made once.
  static constexpr std::array<uint64_t, 256> kSpread = [] {
    std::array<uint64_t, 256> spread{};
    for (std::size_t byte = 0; byte < 256; ++byte)
      for (std::size_t j = 0; j < 8; ++j) spread[byte] |= uint64_t{(byte >> j) & 1} << (8 * j);
    return spread;
  }();
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(cells + i, &kSpread[*packed++], 8);
  for (std::size_t j = 0; i + j < count; ++j) cells[i + j] = (*packed >> j) & 1;
}
