#include "search/record_scan.h"

#include <bit>
#include <cstring>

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
    if (m_length == 0)
        return true;
    // Past `last` the search text no longer fits; `end` is the terminating zero byte.
    const unsigned char* const last = value + (length - m_length);
    // Words need eight bytes to read: a shorter value goes byte by byte.
    return m_byWords && length >= 7 ? ContainsByWords(value, last, value + length) : ContainsByTable(value, last);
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

int FindNextRecord(const RecordRow* records, int rowCount, int propertyCount, int startRow,
                   const RecordMatcher& matcher) {
    if (propertyCount > MAX_PROPERTIES)
        propertyCount = MAX_PROPERTIES;
    if (rowCount > MAX_RECORDS)
        rowCount = MAX_RECORDS;
    for (int row = startRow < 0 ? 0 : startRow; row < rowCount; ++row)
        for (int p = 0; p < propertyCount; ++p)
            if (matcher.Matches(records[row][p]))
                return row;
    return -1;
}
