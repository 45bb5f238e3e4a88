#include "platform/aligned_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace da100 {
namespace {

// AddressSanitizer sees a block that is too short, or that goes back to the wrong allocator.
TEST(AlignedMemory, BlocksAreAlignedTaggedAndWritable) {
  for (size_t size : {0, 1, 15, 16, 1000}) {
    for (auto [block, tag] : {std::pair{AlignedMalloc(size, 64), "MALC"}, {AlignedNew(size), "NEW "}}) {
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
      EXPECT_EQ(std::memcmp(block - 17 - block[-1], tag, 4), 0);
      std::memset(block, 0xFF, size);
      AlignedFree(block);
    }
  }
}

TEST(AlignedMemory, ASizeThatWrapsFailsAndEmptiesTheBuffer) {
  EXPECT_EQ(AlignedNew(SIZE_MAX - 31), nullptr);

  AlignedBuffer buffer;
  ASSERT_TRUE(buffer.Allocate(100));
  EXPECT_EQ(buffer.size, 100u);
  EXPECT_FALSE(buffer.Allocate(SIZE_MAX - 8));
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.size, 0u);
}

}  // namespace
}  // namespace da100
