#pragma once
// search: the record scan, without windows (the find window is a dialog).
//
// The record scan behind the find window: which record of the open group,
// from a given row on, has a value that matches the search text.
//
// A value is compared as the list shows it: its text up to the first zero
// byte. Without "match case" both sides are compared in upper case, through a
// table of the ANSI code page's upper case that the caller supplies (the
// window fills it from the system), so the scan itself needs no locale.
#include "core/record_store.h"

#include <array>
#include <cstdint>

// upper[b]: the capital of byte b in the ANSI code page, or b itself.
using UpperCaseTable = std::array<unsigned char, 256>;

class RecordMatcher {
public:
    // `text` is copied; `upper` is read only here.
    RecordMatcher(const CString& text, bool matchCase, bool wholeValue, const UpperCaseTable& upper);

    // Whether the value holds the search text (or, for a whole value, is it).
    bool Matches(const CString& value) const;
    // The same answer by the way every target has, which the 32-bit build
    // without SSE2 takes, for the tests of the targets that have more.
    bool MatchesPortably(const CString& value) const;

private:
    friend int FindNextRecord(const RecordRow*, int, int, int, const RecordMatcher&);
    int FirstMatchingRow(const RecordRow* records, int rowCount, int propertyCount, int row) const;
    bool MatchesWhole(const unsigned char* value) const;
    bool Contains(const unsigned char* value, int length) const;
    bool ContainsPortably(const unsigned char* value, int length) const;
    bool ContainsByTable(const unsigned char* value, const unsigned char* last) const;
    bool ContainsByWords(const unsigned char* value, const unsigned char* last, const unsigned char* end) const;
    // Whether the search text stands at `at`, its first `known` bytes known to match.
    bool MatchesAt(const unsigned char* at, int known) const;

    unsigned char m_fold[256];  // the upper case, or every byte itself when the case counts
    CString m_text;             // the search text, folded
    const unsigned char* m_textBytes;
    int m_length;
    bool m_wholeValue;
    // Where the search text may start: m_starts[b] for a byte b that folds to
    // its first byte (and for the zero byte that ends a value).
    bool m_starts[256];
    // In a code page like 1251 a byte folds from one or two (a letter and its
    // capital), which mostly differ in one bit: then eight start positions at
    // a time are looked at, for the first three bytes of the search text at
    // once. m_lead[i] holds the bytes that fold to byte i of the search text;
    // m_anyThird lets any third byte pass when the text has two.
    struct ByteSet {
        uint64_t free = 0;  // in every byte: the bit in which the two differ, if any
        uint64_t want = 0;  // in every byte: the bits of both together
        bool FoldingTo(const unsigned char (&fold)[256], unsigned char target);
        uint64_t In(uint64_t word) const;
    };
    bool m_byWords;
    ByteSet m_lead[3];
    uint64_t m_anyThird;
#ifdef __SSE2__
    // Where SSE2 is at hand, sixteen bytes at a time; and since every value's
    // text lies in whole blocks up to its terminator, a block at a time.
    struct BlockBits;
    struct LeadLanes;
    LeadLanes Lanes() const;
    static BlockBits BitsOf(const LeadLanes& lanes, const unsigned char* at);
    bool ContainsByBlocks(const unsigned char* value, const LeadLanes& lanes) const;
#endif
};

// The first row from `startRow` to `rowCount` - 1 that has a matching value
// among properties 0 to `propertyCount` - 1, looked at row by row and in a row
// property by property; -1 when there is none.
int FindNextRecord(const RecordRow* records, int rowCount, int propertyCount, int startRow,
                   const RecordMatcher& matcher);
