#pragma once
// The record scan behind the find window: which record of the open group,
// from a given row on, has a value that matches the search text.
//
// A value is compared as the list shows it: its text up to the first zero
// byte. Without "match case" both sides are compared in upper case, through a
// table of the ANSI code page's upper case that the caller supplies (the
// window fills it from the system), so the scan itself needs no locale.
#include "core/record_store.h"

#include <array>

// upper[b]: the capital of byte b in the ANSI code page, or b itself.
using UpperCaseTable = std::array<unsigned char, 256>;

class RecordMatcher {
public:
    // `text` is copied; `upper` is read only here.
    RecordMatcher(const CString& text, bool matchCase, bool wholeValue, const UpperCaseTable& upper);

    // Whether the value holds the search text (or, for a whole value, is it).
    bool Matches(const CString& value) const;

private:
    bool MatchesWhole(const unsigned char* value) const;
    bool Contains(const unsigned char* value, int length) const;

    unsigned char m_fold[256];  // the upper case, or every byte itself when the case counts
    // What stops the substring scan at a byte: 1 where the search text could
    // start, 2 at the end of the value, 0 elsewhere.
    unsigned char m_stop[256];
    CString m_text;  // the search text, folded
    int m_length;
    bool m_wholeValue;
};

// The first row from `startRow` to `rowCount` - 1 that has a matching value
// among properties 0 to `propertyCount` - 1, looked at row by row and in a row
// property by property; -1 when there is none.
int FindNextRecord(const RecordRow* records, int rowCount, int propertyCount, int startRow,
                   const RecordMatcher& matcher);
