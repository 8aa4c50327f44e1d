// The listing's thread is handed each solution's cells packed eight to a byte: every count of
// cells, whole bytes or not, comes back as it went in.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "cli/packed_cells.h"

namespace {

TEST(PackedCellsTest, UnpacksWhatItPacked) {
  std::mt19937 random(30);
  for (std::size_t count = 0; count <= 140; ++count) {
    for (int round = 0; round < 20; ++round) {
      std::vector<uint8_t> cells(count);
      for (uint8_t& cell : cells) cell = static_cast<uint8_t>(random() & 1);
      // A byte past the packed ones, left as it was.
      std::vector<uint8_t> packed(PackedBytes(count) + 1, 0xA5);
      PackCells(cells.data(), count, packed.data());
      EXPECT_EQ(packed.back(), 0xA5) << count;
      std::vector<uint8_t> back(count + 1, 7);
      UnpackCells(packed.data(), count, back.data());
      EXPECT_EQ(back.back(), 7) << count;
      back.pop_back();
      EXPECT_EQ(back, cells) << count << " cells";
    }
  }
}

}  // namespace
