#include "search/record_scan.h"

#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
constexpr uint64_t kHighs = 0x8080808080808080u;

const unsigned char* Bytes(const CString& s) { return reinterpret_cast<const unsigned char*>(s.GetString()); }

// The high bit of every byte of `word` that is zero, and no other bit.
uint64_t ZeroBytes(uint64_t word) { return ~(((word & kLows) + kLows) | word | kLows); }

uint64_t Load(const unsigned char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

}  // namespace

// The bytes that fold to `target`: one, or two that differ in one bit only
// (а and А, ё and Ё); false for any other set.
bool RecordMatcher::ByteSet::FoldingTo(const unsigned char (&fold)[256], unsigned char target) {
    int found = 0;
    unsigned char bytes[2] = {};
    for (int b = 1; b < 256; ++b) {
        if (fold[b] != target)
            continue;
        if (found == 2)
            return false;
        bytes[found++] = static_cast<unsigned char>(b);
    }
    if (found == 1)
        bytes[1] = bytes[0];
    const unsigned difference = bytes[0] ^ bytes[1];
    if (found == 0 || (difference & (difference - 1)) != 0)
        return false;
    free = kOnes * difference;
    want = kOnes * (bytes[0] | bytes[1]);
    return true;
}

// The high bit of every byte of `word` that is in the set.
uint64_t RecordMatcher::ByteSet::In(uint64_t word) const { return ZeroBytes((word | free) ^ want); }

#ifdef __SSE2__
// The bits of a block of 32 bytes: where each of the first three bytes of the
// search text may stand, and where zero bytes are.
struct RecordMatcher::BlockBits {
    uint32_t lead[3];
    uint32_t zeros;
};

// Sixteen bytes at a time, the lead sets' bytes broadcast to every lane.
struct RecordMatcher::LeadLanes {
    __m128i free[3], want[3];
    uint32_t anyThird;  // every bit when the text has two bytes
};

RecordMatcher::LeadLanes RecordMatcher::Lanes() const {
    LeadLanes lanes;
    for (int i = 0; i < 3; ++i) {
        lanes.free[i] = _mm_set1_epi64x(static_cast<long long>(m_lead[i].free));
        lanes.want[i] = _mm_set1_epi64x(static_cast<long long>(m_lead[i].want));
    }
    lanes.anyThird = m_anyThird != 0 ? ~uint32_t{0} : 0;
    return lanes;
}

namespace {

uint32_t Bits(__m128i low, __m128i high) {
    return static_cast<uint32_t>(_mm_movemask_epi8(low)) | static_cast<uint32_t>(_mm_movemask_epi8(high)) << 16;
}

}  // namespace

inline RecordMatcher::BlockBits RecordMatcher::BitsOf(const LeadLanes& lanes, const unsigned char* at) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    BlockBits bits;
    for (int i = 0; i < 3; ++i)
        bits.lead[i] = Bits(_mm_cmpeq_epi8(_mm_or_si128(low, lanes.free[i]), lanes.want[i]),
                            _mm_cmpeq_epi8(_mm_or_si128(high, lanes.free[i]), lanes.want[i]));
    bits.lead[2] |= lanes.anyThird;
    const __m128i zero = _mm_setzero_si128();
    bits.zeros = Bits(_mm_cmpeq_epi8(low, zero), _mm_cmpeq_epi8(high, zero));
    return bits;
}

// A value's text lies in whole blocks of WholeBlocks::kSize bytes up to the one
// that holds its terminating zero byte: it is read a block of 32 start
// positions at a time, the first three bytes of the search text at once (two
// for a text of two), up to the first zero byte. A value shorter than a block
// (most are) takes one block and one branch. Keeps `ratio find`: 1.03x
// against 1.54x by words (load average 5-9, the same run).
[[gnu::always_inline]] inline bool RecordMatcher::ContainsByBlocks(const unsigned char* value,
                                                                   const LeadLanes& lanes) const {
    static_assert(WholeBlocks::kSize == 32);
    BlockBits here = BitsOf(lanes, value);
    for (const unsigned char* at = value;; at += 32) {
        uint32_t candidates;
        BlockBits next;
        if (here.zeros != 0) {
            // Those before the first zero byte; their second and third bytes lie before it too.
            candidates = here.lead[0] & here.lead[1] >> 1 & here.lead[2] >> 2 & ((here.zeros & -here.zeros) - 1);
        } else {
            next = BitsOf(lanes, at + 32);  // no zero byte yet: the value goes on into the next block
            candidates = here.lead[0] & (here.lead[1] >> 1 | next.lead[1] << 31) &
                         (here.lead[2] >> 2 | next.lead[2] << 30);
        }
        for (; candidates != 0; candidates &= candidates - 1)
            if (MatchesAt(at + std::countr_zero(candidates), m_length < 3 ? 2 : 3))
                return true;
        if (here.zeros != 0)
            return false;
        here = next;
    }
}
#endif

RecordMatcher::RecordMatcher(const CString& text, bool matchCase, bool wholeValue, const UpperCaseTable& upper)
    : m_wholeValue(wholeValue) {
    // Byte 0 ends a text and no other byte may become one.
    for (int b = 0; b < 256; ++b)
        m_fold[b] = matchCase || upper[b] == 0 ? static_cast<unsigned char>(b) : upper[b];
    m_fold[0] = 0;

    const unsigned char* source = Bytes(text);
    int length = 0;
    while (source[length] != 0)
        ++length;
    char* folded = m_text.GetBuffer(length);
    for (int i = 0; i < length; ++i)
        folded[i] = static_cast<char>(m_fold[source[i]]);
    m_text.ReleaseBuffer(length);
    m_textBytes = Bytes(m_text);
    m_length = length;

    for (int b = 0; b < 256; ++b)
        m_starts[b] = b == 0 || (length > 0 && m_fold[b] == m_textBytes[0]);
    m_anyThird = length < 3 ? kHighs : 0;
    m_byWords = std::endian::native == std::endian::little && length >= 2 &&
                m_lead[0].FoldingTo(m_fold, m_textBytes[0]) && m_lead[1].FoldingTo(m_fold, m_textBytes[1]) &&
                (length < 3 || m_lead[2].FoldingTo(m_fold, m_textBytes[2]));
}

bool RecordMatcher::Matches(const CString& value) const {
    // The stored length bounds the text before any zero byte.
    const int length = value.GetLength();
    if (length < m_length)
        return false;
    return m_wholeValue ? MatchesWhole(Bytes(value)) : Contains(Bytes(value), length);
}

bool RecordMatcher::MatchesWhole(const unsigned char* value) const {
    for (int i = 0;; ++i) {
        const unsigned char folded = m_fold[value[i]];
        if (folded != m_textBytes[i])
            return false;
        if (folded == 0)
            return true;
    }
}

bool RecordMatcher::MatchesAt(const unsigned char* at, int known) const {
    int i = known;
    while (i < m_length && m_fold[at[i]] == m_textBytes[i])
        ++i;
    return i == m_length;
}

bool RecordMatcher::Contains(const unsigned char* value, int length) const {
#ifdef __SSE2__
    if (m_byWords)
        return ContainsByBlocks(value, Lanes());
#endif
    return ContainsPortably(value, length);
}

bool RecordMatcher::ContainsPortably(const unsigned char* value, int length) const {
    if (m_length == 0)
        return true;
    // Past `last` the search text no longer fits; `end` is the terminating zero byte.
    const unsigned char* const last = value + (length - m_length);
    // Words need eight bytes to read: a shorter value goes byte by byte.
    return m_byWords && length >= 7 ? ContainsByWords(value, last, value + length) : ContainsByTable(value, last);
}

bool RecordMatcher::MatchesPortably(const CString& value) const {
    const int length = value.GetLength();
    if (length < m_length)
        return false;
    return m_wholeValue ? MatchesWhole(Bytes(value)) : ContainsPortably(Bytes(value), length);
}

bool RecordMatcher::ContainsByTable(const unsigned char* value, const unsigned char* last) const {
    for (const unsigned char* at = value; at <= last; ++at) {
        if (!m_starts[*at])
            continue;
        if (*at == 0)
            return false;
        if (MatchesAt(at, 1))
            return true;
    }
    return false;
}

// Eight start positions a word: where the first three bytes (two for a search
// text of two) fold to the search text's, up to the first zero byte. Bytes are
// read from `value` up to `end`, at least seven bytes after it, and no further.
// The way of the builds without SSE2 (the 32-bit program): keeps `ratio find`
// there, 1.54x against 3.22x through the table alone (load average 5-9).
bool RecordMatcher::ContainsByWords(const unsigned char* value, const unsigned char* last,
                                   const unsigned char* end) const {
    for (const unsigned char* at = value; at <= last; at += 8) {
        // The words at `at`, `at` + 1 and `at` + 2; zeros past the end.
        uint64_t here, next, third;
        if (end - at >= 9) {
            here = Load(at);
            next = Load(at + 1);
            third = Load(at + 2);
        } else if (end - at == 8) {
            here = Load(at);
            next = Load(at + 1);
            third = next >> 8;
        } else {
            here = Load(end - 7) >> (8 * (7 - (end - at)));  // the last eight bytes, moved down
            next = here >> 8;
            third = here >> 16;
        }
        uint64_t candidates = m_lead[0].In(here) & m_lead[1].In(next) & (m_lead[2].In(third) | m_anyThird);
        const uint64_t zeros = ZeroBytes(here);
        if (zeros != 0)
            candidates &= (zeros & -zeros) - 1;  // only before the value's end
        for (; candidates != 0; candidates &= candidates - 1) {
            const unsigned char* start = at + std::countr_zero(candidates) / 8;
            if (start > last)
                return false;
            if (MatchesAt(start, m_length < 3 ? 2 : 3))
                return true;
        }
        if (zeros != 0)
            return false;
    }
    return false;
}


int RecordMatcher::FirstMatchingRow(const RecordRow* records, int rowCount, int propertyCount, int row) const {
#ifdef __SSE2__
    // The usual search, with the lanes made once and the scan in the loop.
    if (m_byWords && !m_wholeValue) {
        const LeadLanes lanes = Lanes();
        for (; row < rowCount; ++row)
            for (int p = 0; p < propertyCount; ++p) {
                const CString& value = records[row][p];
                if (value.GetLength() >= m_length && ContainsByBlocks(Bytes(value), lanes))
                    return row;
            }
        return -1;
    }
#endif
    for (; row < rowCount; ++row)
        for (int p = 0; p < propertyCount; ++p)
            if (Matches(records[row][p]))
                return row;
    return -1;
}

int FindNextRecord(const RecordRow* records, int rowCount, int propertyCount, int startRow,
                   const RecordMatcher& matcher) {
    if (propertyCount > MAX_PROPERTIES)
        propertyCount = MAX_PROPERTIES;
    if (rowCount > MAX_RECORDS)
        rowCount = MAX_RECORDS;
    return matcher.FirstMatchingRow(records, rowCount, propertyCount, startRow < 0 ? 0 : startRow);
}
