#pragma once
// Reading a text past its end in whole blocks: the one place of that rule.
//
// A buffer that goes on to the end of the block of kSize bytes that holds a
// text's terminator (or its last byte) lets the text be copied and searched a
// block at a time: a fixed-size step costs a fraction of one whose length
// changes from text to text, and two blocks at once cost less than a branch
// on a length that is mispredicted often. Such buffers are:
// - every CString's (CString allocates ForCapacity bytes for its characters,
//   and its shared empty text is one block of zeros);
// - the archive's, which has 2 * kSize bytes of padding after its end.
// Used only where scripts/bench shows the gain; each use names the summary
// line it keeps.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

struct WholeBlocks {
    static constexpr size_t kSize = 32;

    // The bytes of a buffer for `capacity` characters and a terminator: whole blocks.
    static constexpr size_t ForCapacity(size_t capacity) { return (capacity + kSize) / kSize * kSize; }

    // Copies `count` bytes, and what follows them up to the end of their block
    // (always one block at least), both sides being that long. Up to two
    // blocks take two copies whatever the count (the second may copy the
    // first again): no branch on a length that changes from text to text.
    static void Copy(void* to, const void* from, size_t count) {
        auto* out = static_cast<char*>(to);
        const auto* in = static_cast<const char*>(from);
        if (count <= 2 * kSize) {
            const size_t second = count > kSize ? kSize : 0;
            std::memcpy(out + second, in + second, kSize);
            std::memcpy(out, in, kSize);
            return;
        }
        for (size_t at = 0; at < count; at += kSize)
            std::memcpy(out + at, in + at, kSize);
    }

    // The index of the first zero byte among the first `count` bytes, or
    // `count`. Reads whole blocks: up to two blocks past `count` when it is
    // less than two, else to the end of the block that holds byte count - 1.
    // A text shorter than two blocks (nearly every one) is searched in two
    // blocks at once, whatever its length.
    static size_t ZeroEnd(const unsigned char* bytes, size_t count) {
        if (count < 2 * kSize)
            return static_cast<size_t>(
                std::countr_zero(ZeroBits(bytes) | ZeroBits(bytes + kSize) << kSize | uint64_t{1} << count));
        for (size_t at = 0;; at += kSize) {
            const size_t rest = count - at, limit = rest < kSize ? rest : kSize;
            const auto first = static_cast<size_t>(std::countr_zero(ZeroBits(bytes + at) | uint64_t{1} << limit));
            if (rest <= kSize || first < limit)
                return at + first;
        }
    }

    // One bit per byte of a block, set for the first zero byte and perhaps for
    // bytes after it (never before): without a branch that depends on the bytes.
    // The SSE2 form keeps `ratio codec-read`: 12.6x against 23.2x with the
    // word-at-a-time form alone (load average 5-9, the same run).
    static uint64_t ZeroBits(const unsigned char* block) {
        static_assert(std::endian::native == std::endian::little && kSize == 32);
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const auto low = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), zero)));
        const auto high = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16)), zero)));
        return low | high << 16;
#else
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
        constexpr uint64_t kGather = 0x0102040810204080ull;  // bit 8k of a word to bit 56 + k
        uint64_t words[4];
        std::memcpy(words, block, sizeof words);
        uint64_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const uint64_t flags = (words[i] - kOnes) & ~words[i] & kHighs;  // exact up to the first zero
            bits |= ((flags >> 7) * kGather >> 56) << (8 * i);
        }
        return bits;
#endif
    }
};
