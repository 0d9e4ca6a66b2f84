#include "search/record_scan.h"

namespace {

constexpr unsigned char kStart = 1, kEnd = 2;

const unsigned char* Bytes(const CString& s) { return reinterpret_cast<const unsigned char*>(s.GetString()); }

}  // namespace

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
    m_length = length;

    for (int b = 0; b < 256; ++b)
        m_stop[b] = length > 0 && m_fold[b] == m_fold[source[0]] ? kStart : 0;
    m_stop[0] = kEnd;
}

bool RecordMatcher::Matches(const CString& value) const {
    // The stored length bounds the text before any zero byte.
    const int length = value.GetLength();
    if (length < m_length)
        return false;
    return m_wholeValue ? MatchesWhole(Bytes(value)) : Contains(Bytes(value), length);
}

bool RecordMatcher::MatchesWhole(const unsigned char* value) const {
    const unsigned char* text = Bytes(m_text);
    for (int i = 0;; ++i) {
        const unsigned char folded = m_fold[value[i]];
        if (folded != text[i])
            return false;
        if (folded == 0)
            return true;
    }
}

bool RecordMatcher::Contains(const unsigned char* value, int length) const {
    if (m_length == 0)
        return true;
    const unsigned char* text = Bytes(m_text);
    // Past `last` the search text no longer fits.
    const unsigned char* const last = value + (length - m_length);
    for (const unsigned char* at = value; at <= last; ++at) {
        const unsigned char stop = m_stop[*at];
        if (stop == 0)
            continue;
        if (stop == kEnd)
            return false;
        int i = 1;
        while (i < m_length && m_fold[at[i]] == text[i])
            ++i;
        if (i == m_length)
            return true;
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
