// Reading in whole blocks: the first zero byte is found for every length
// around the block sizes and every place of the zero, and only bytes before
// it count, whatever follows in the blocks read past the end.
#include "framework/portable/whole_blocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr size_t kBlock = WholeBlocks::kSize;

TEST(WholeBlocks, ZeroEndFindsTheFirstZeroByteWithinTheCount) {
    for (size_t count = 0; count <= 3 * kBlock + 1; ++count) {
        // The bytes past the count are read too: nonzero, and a zero far after.
        for (size_t zero = 0; zero <= count + 1; ++zero) {
            std::vector<unsigned char> bytes(WholeBlocks::ForCapacity(count) + 2 * kBlock, 0xE0);
            bytes[zero] = 0;
            if (zero + 3 < bytes.size())
                bytes[zero + 3] = 0;
            const size_t expected = zero < count ? zero : count;
            ASSERT_EQ(WholeBlocks::ZeroEnd(bytes.data(), count), expected) << "count " << count << ", zero " << zero;
        }
    }
}

TEST(WholeBlocks, CopyCopiesTheCountAndLeavesNothingShortOfIt) {
    for (size_t count = 0; count <= 3 * kBlock + 1; ++count) {
        std::vector<unsigned char> from(WholeBlocks::ForCapacity(count) + kBlock), to(from.size(), 0);
        for (size_t i = 0; i < from.size(); ++i)
            from[i] = static_cast<unsigned char>(i * 7 + 1);
        WholeBlocks::Copy(to.data(), from.data(), count);
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(to[i], from[i]) << "count " << count << ", byte " << i;
    }
}

TEST(WholeBlocks, ForCapacityLeavesRoomForTheTerminatorInWholeBlocks) {
    for (size_t capacity = 0; capacity <= 3 * kBlock; ++capacity) {
        const size_t bytes = WholeBlocks::ForCapacity(capacity);
        EXPECT_EQ(bytes % kBlock, 0u) << capacity;
        EXPECT_GT(bytes, capacity) << capacity;
        EXPECT_LE(bytes, capacity + kBlock) << capacity;
    }
}

}  // namespace
