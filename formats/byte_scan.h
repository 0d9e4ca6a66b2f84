#pragma once
// Scanning text eight bytes at a time, in a word, and the SSE2 header for the
// readers and writers that go sixteen at a time where the processor can. The
// CSV reader finds a quoted field's end with FindAny: sixteen bytes at a time
// with SSE2 made `ratio import` no better (4.33x with it, 4.07x without;
// tool_bench, load 4 to 14), and it went.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace byte_scan {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

inline uint64_t Load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

inline uint64_t Broadcast(char c) { return kOnes * static_cast<uint8_t>(c); }

// The high bit of each byte of `word` that is zero, exact up to the first
// such byte (a later one may be marked without being zero).
inline uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighs; }

inline uint32_t Load4(const char* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// The `n` (< 8) bytes at `text` in a word, the rest zero: by loads that
// overlap rather than a copy of a length known only now.
inline uint64_t LoadTail(const char* text, size_t n) {
    if (n >= 4)
        return Load4(text) | uint64_t{Load4(text + n - 4)} << (8 * (n - 4));
    if (n == 0)
        return 0;
    const auto byte = [text](size_t i) { return uint64_t{static_cast<uint8_t>(text[i])} << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

// Copies `n` bytes, short ones by overlapping loads and stores.
inline void CopyShort(char* to, const char* from, size_t n) {
    if (n >= 8) {
        for (size_t at = 0; at + 8 < n; at += 8)
            std::memcpy(to + at, from + at, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// The index of the first of `n` bytes that is one of a, b, c or d, or `n`;
// `high` gathers the high bits of the bytes before it.
[[gnu::always_inline]] inline size_t FindAny(const char* text, size_t n, char a, char b, char c, char d,
                                             uint64_t& high) {
    static_assert(std::endian::native == std::endian::little);
    const uint64_t wa = Broadcast(a), wb = Broadcast(b), wc = Broadcast(c), wd = Broadcast(d);
    const auto found = [&](uint64_t w) {
        return ZeroBytes(w ^ wa) | ZeroBytes(w ^ wb) | ZeroBytes(w ^ wc) | ZeroBytes(w ^ wd);
    };
    // The bytes of a word below the first one found.
    const auto before = [](uint64_t hits) { return (hits & (0 - hits)) - 1; };
    size_t at = 0;
    for (; at + 8 <= n; at += 8) {
        const uint64_t w = Load8(text + at);
        if (const uint64_t hits = found(w)) {
            high |= w & before(hits);
            return at + static_cast<size_t>(std::countr_zero(hits)) / 8;
        }
        high |= w;
    }
    if (at == n)
        return n;
    const size_t rest = n - at;
    const uint64_t w = LoadTail(text + at, rest);
    const uint64_t hits = found(w) & ((uint64_t{1} << (8 * rest)) - 1);
    high |= hits ? w & before(hits) : w;
    return hits ? at + static_cast<size_t>(std::countr_zero(hits)) / 8 : n;
}

inline size_t FindAny(const char* text, size_t n, char a, char b, char c, char d) {
    uint64_t high = 0;
    return FindAny(text, n, a, b, c, d, high);
}

// Whether all `n` bytes are ASCII.
inline bool IsAscii(const char* text, size_t n) {
    uint64_t high = 0;
    size_t at = 0;
    for (; at + 8 <= n; at += 8)
        high |= Load8(text + at);
    if (at < n)
        high |= LoadTail(text + at, n - at);
    return (high & kHighs) == 0;
}

}  // namespace byte_scan
