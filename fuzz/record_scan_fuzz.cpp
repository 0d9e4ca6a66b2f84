// The record scan on any search text, values, options, counts and case table,
// by the way this target takes and by the portable way (which the 32-bit
// build without SSE2 takes), against a plain reading of its rule: both sides
// cut at their first zero byte and folded through the table when the case
// does not count, then equal (whole value) or one found in the other; rows
// and properties in order.
//
// Input: options, property count, row count, start row, the number of case
// pairs and the pairs (small letter, capital), then length-prefixed texts:
// the search text, then the values of a 4 x 4 table row by row.
#include "search/record_scan.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 4, kProperties = 4;

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string Text() {
        size_t length = Byte();
        if (length > m_size - m_at)
            length = m_size - m_at;
        std::string text(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

std::string Folded(const CString& s, const UpperCaseTable& upper, bool matchCase) {
    std::string text(s.GetString());  // up to the first zero byte
    if (!matchCase)
        for (char& c : text)
            c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordRow* const rows = new RecordRow[kRows];
    Input in(data, size);
    const uint8_t options = in.Byte();
    const bool matchCase = options & 1, wholeValue = options & 2;
    const int properties = in.Byte() % (kProperties + 1);
    const int rowCount = in.Byte() % (kRows + 1);
    const int start = static_cast<int8_t>(in.Byte()) % (kRows + 2);

    // Any table that keeps byte 0 alone and sends no other byte to it.
    UpperCaseTable upper;
    for (int b = 0; b < 256; ++b)
        upper[b] = static_cast<unsigned char>(b);
    for (int pairs = in.Byte() % 17; pairs > 0; --pairs) {
        const uint8_t small = in.Byte(), capital = in.Byte();
        if (small != 0 && capital != 0)
            upper[small] = capital;
    }

    const std::string textBytes = in.Text();
    const CString text(textBytes.data(), static_cast<int>(textBytes.size()));
    for (int r = 0; r < kRows; ++r)
        for (int p = 0; p < kProperties; ++p) {
            const std::string value = in.Text();
            rows[r][p] = CString(value.data(), static_cast<int>(value.size()));
        }

    const RecordMatcher matcher(text, matchCase, wholeValue, upper);
    const std::string needle = Folded(text, upper, matchCase);
    int expected = -1;
    for (int r = start < 0 ? 0 : start; r < rowCount && expected < 0; ++r)
        for (int p = 0; p < properties; ++p) {
            const std::string value = Folded(rows[r][p], upper, matchCase);
            const bool matches = wholeValue ? value == needle : value.find(needle) != std::string::npos;
            if (matcher.Matches(rows[r][p]) != matches || matcher.MatchesPortably(rows[r][p]) != matches)
                std::abort();
            if (matches) {
                expected = r;
                break;
            }
        }
    if (FindNextRecord(rows, rowCount, properties, start, matcher) != expected)
        std::abort();
    return 0;
}
