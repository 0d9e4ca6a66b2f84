/*
 * Reads CSV text row by row into fields and writes rows back out through a sink. Next sends a
 * field that begins with a quote to QuotedField and any other to FieldEnd, which searches bit
 * masks that LoadBlock makes of 64 bytes at a time. They share the position, the line number and
 * the line's start, and whoever passes a line break must bring the last two up to date, since Fail
 * reckons its column from them. Fields with doubled quotes gather in one buffer, and their views
 * are settled only when the row is complete.
 */
#include "tools/csv.h"

#include "tools/byte_scan.h"
#include "tools/text_encoding.h"

#include <algorithm>
#include <bit>
#include <cstring>

using byte_scan::FindAny;

// m_line and m_lineStart must describe the line that holds `offset`: with a line start of 10,
// offset 12 is column 3.
void CsvReader::Fail(const char* what, size_t offset) const {
    throw CsvError(what, m_line, 1 + offset - m_lineStart, offset);
}

// `at` must stand on a CR or LF. With CR at 4 and LF at 5 the next line starts at 6, and the pair
// counts as one line.
size_t CsvReader::PassLineBreak(size_t at) {
    if (m_text[at] == '\r' && at + 1 < m_size && m_text[at + 1] == '\n')
        ++at;
    ++m_line;
    m_lineStart = at + 1;
    return at + 1;
}

// Expects m_at on the opening quote and leaves it just past the closing one; Next checks what
// follows. A field without doubled quotes stays a view into the text.
std::string_view CsvReader::QuotedField() {
    const size_t opening = m_at, openingLine = m_line, openingStart = m_lineStart;
    const size_t start = m_at + 1;
    size_t at = start;
    bool copied = false;
    size_t copyStart = 0;
    for (;;) {
        const size_t run = FindAny(m_text + at, m_size - at, '"', '\r', '\n', '\0');
        if (copied)
            m_unquoted.append(m_text + at, run);
        at += run;
        if (at >= m_size) {
            // Breaks inside the field have moved the line on, so the opening quote's line is put
            // back before the error is placed there.
            m_line = openingLine;
            m_lineStart = openingStart;
            Fail("a quoted field that is never closed", opening);
        }
        const char c = m_text[at];
        if (c == '"' && at + 1 < m_size && m_text[at + 1] == '"') {
            // The first doubled quote starts the copy, behind what earlier fields of the row put
            // in the buffer. For "a""b" it takes a, then one quote, and the next run adds b.
            if (!copied) {
                copied = true;
                copyStart = m_unquoted.size();
                m_unquoted.append(m_text + start, at - start);
            }
            m_unquoted += '"';
            at += 2;
            continue;
        }
        if (c == '"') {
            m_at = at + 1;
            if (!copied)
                return {m_text + start, at - start};
            return {m_unquoted.data() + copyStart, m_unquoted.size() - copyStart};  // placed once the row is read
        }
        if (c == '\0')
            Fail("a zero byte, which no value can hold", at);
        if (copied)
            m_unquoted += c;
        // In CR LF the CR is passed uncounted and the LF counts the line; a lone CR counts by
        // itself.
        if (c == '\n' || (c == '\r' && (at + 1 >= m_size || m_text[at + 1] != '\n'))) {
            ++m_line;
            m_lineStart = at + 1;
        }
        ++at;
    }
}

// Bit i of each mask stands for byte i of the block. Quotes are not marked, as they do not end an
// unquoted field.
void CsvReader::LoadBlock(size_t block) {
    m_block = block;
    const size_t start = block * 64;
    const char* bytes = m_text + start;
    m_ends = m_highs = 0;
#ifdef __SSE2__
    // Only a full block is loaded this way, as the loads would otherwise run past the text.
    if (start + 64 <= m_size) {
        const __m128i delimiter = _mm_set1_epi8(m_delimiter), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                      zero = _mm_setzero_si128();
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, delimiter), _mm_cmpeq_epi8(v, cr)),
                                              _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, zero)));
            m_ends |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(ends))} << (16 * part);
            m_highs |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(v))} << (16 * part);
        }
        return;
    }
#endif
    // In a text of 70 bytes block 1 has 6; bits 6 to 63 stay zero, so no end is found beyond the
    // text.
    const size_t length = m_size - start < 64 ? m_size - start : 64;
    for (size_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        m_ends |= uint64_t{c == m_delimiter || c == '\r' || c == '\n' || c == '\0'} << i;
        m_highs |= uint64_t{static_cast<uint8_t>(c) >= 0x80} << i;
    }
}

size_t CsvReader::FieldEnd(size_t from, bool& ascii) {
    uint64_t highs = 0;
    for (size_t at = from; at < m_size;) {
        const size_t block = at / 64;
        if (block != m_block)
            LoadBlock(block);
        // Drops the bits before `at`: from 70 on, bits 0 to 5 of block 1 are cleared.
        const uint64_t from_here = ~uint64_t{0} << (at % 64);
        if (const uint64_t ends = m_ends & from_here) {
            // Isolates the lowest end and sets the bits below it: 101000 gives 000111. High bytes
            // after the field's end thus do not count against it.
            const uint64_t before = (ends & (0 - ends)) - 1;
            ascii = (highs | (m_highs & from_here & before)) == 0;
            return block * 64 + static_cast<size_t>(std::countr_zero(ends));
        }
        highs |= m_highs & from_here;
        at = (block + 1) * 64;
    }
    ascii = highs == 0;
    return m_size;
}

// Clearing m_unquoted ends the views of the previous row's fields that were copied there.
bool CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    m_ascii.clear();
    m_unquoted.clear();
    m_fromCopy.clear();
    if (m_at >= m_size)
        return false;
    m_rowLine = m_line;
    if (m_text[m_at] == '\r' || m_text[m_at] == '\n') {
        m_at = PassLineBreak(m_at);
        return true;  // a blank line
    }
    for (;;) {
        if (m_at < m_size && m_text[m_at] == '"') {
            const size_t copied = m_unquoted.size();
            const std::string_view field = QuotedField();
            // A copied field adds at least one quote to the buffer, so growth alone tells that it
            // was copied. Its offset is noted because a later field may move the buffer.
            if (m_unquoted.size() != copied)
                m_fromCopy.emplace_back(fields.size(), copied);
            fields.push_back(field);
            m_ascii.push_back(byte_scan::IsAscii(field.data(), field.size()));
            if (m_at < m_size && m_text[m_at] != m_delimiter && m_text[m_at] != '\r' && m_text[m_at] != '\n')
                Fail("a closing quote that the delimiter or the line's end does not follow", m_at);
        } else {
            bool ascii = true;
            // After a trailing delimiter m_at equals m_size, and FieldEnd returns it at once: "a,"
            // gives a second, empty field.
            const size_t end = FieldEnd(m_at, ascii);
            if (end < m_size && m_text[end] == '\0')
                Fail("a zero byte, which no value can hold", end);
            fields.emplace_back(m_text + m_at, end - m_at);
            m_ascii.push_back(ascii);
            m_at = end;
        }
        if (m_at >= m_size)
            break;
        // Only a line break can stand here otherwise: both branches above have thrown at anything
        // else.
        if (m_text[m_at] != m_delimiter) {
            m_at = PassLineBreak(m_at);
            break;
        }
        ++m_at;  // past the delimiter: another field follows, perhaps an empty one at the end
    }
    // The copy grows no more: its fields can point into it.
    if (!m_fromCopy.empty()) {
        // The padding goes in before the views are made, as this append may move the buffer too.
        m_unquoted.append(kFieldPadding, '\0');
        for (const auto& [field, offset] : m_fromCopy)
            fields[field] = {m_unquoted.data() + offset, fields[field].size()};
    }
    return true;
}

// With wholeWords the caller vouches that up to 15 bytes beyond a field's end can be read.
CsvWriter::CsvWriter(TextSink sink, char delimiter, bool utf8, bool wholeWords)
    : m_sink(std::move(sink)), m_delimiter(delimiter), m_utf8(utf8), m_wholeWords(wholeWords) {}

// May move the buffer, so pointers into it taken earlier no longer hold.
void CsvWriter::Grow(size_t bytes) { m_buffer.resize(std::max(2 * kPiece, 2 * (m_used + bytes))); }

void CsvWriter::Finish() {
    if (m_used > 0)
        m_sink({m_buffer.data(), m_used});
    m_used = 0;
}

// In UTF-8 the copy can be longer than n, so callers go on from the returned end.
char* CsvWriter::Copy(char* to, const char* from, size_t n) const {
    if (m_utf8)
        return WriteUtf8(to, from, n);
    byte_scan::CopyShort(to, from, n);
    return to + n;
}

// Returns the copy's end, or null once a byte needs quoting; what was written by then is
// abandoned.
char* CsvWriter::CopyUnquoted(char* to, const char* from, size_t n) const {
    using namespace byte_scan;
    const uint64_t delimiter = Broadcast(m_delimiter), quote = Broadcast('"'), cr = Broadcast('\r'),
                   lf = Broadcast('\n');
    const auto special = [&](uint64_t w) {
        return ZeroBytes(w ^ delimiter) | ZeroBytes(w ^ quote) | ZeroBytes(w ^ cr) | ZeroBytes(w ^ lf);
    };
#ifdef __SSE2__
    if (m_wholeWords) {
        // Sixteen bytes at a time; the last load may reach beyond the field,
        // into bytes that are read but count for nothing (the room has
        // sixteen bytes to spare for them).
        const __m128i vd = _mm_set1_epi8(m_delimiter), vq = _mm_set1_epi8('"'), vr = _mm_set1_epi8('\r'),
                      vn = _mm_set1_epi8('\n');
        for (size_t at = 0; at < n; at += 16) {
            const size_t rest = n - at;
            // With 5 bytes left the mask is 0x1F, so a delimiter beyond the field does not force
            // quotes.
            const unsigned mine = rest >= 16 ? 0xFFFFu : (1u << rest) - 1;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, vd), _mm_cmpeq_epi8(v, vq)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, vr), _mm_cmpeq_epi8(v, vn)));
            if (static_cast<unsigned>(_mm_movemask_epi8(any)) & mine)
                return nullptr;
            if (!m_utf8 || (static_cast<unsigned>(_mm_movemask_epi8(v)) & mine) == 0) {
                // All sixteen bytes are stored, but `to` moves only past the field's own; the next
                // write covers the rest.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
                to += rest >= 16 ? 16 : rest;
            } else {
                to = WriteUtf8(to, from + at, rest >= 16 ? 16 : rest);
            }
        }
        return to;
    }
#endif
    // Whole words; the last one may reach beyond the field, into bytes that
    // are read but count for nothing (the room has a word to spare for them).
    const size_t words = m_wholeWords ? n : n & ~size_t{7};
    // Without wholeWords, 13 bytes make one word here and a tail of 5 below.
    for (size_t at = 0; at < words; at += 8) {
        const size_t rest = n - at;
        // A full word has its own case because shifting 64 bits by 64 is undefined.
        const uint64_t mine = rest >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * rest)) - 1;
        const uint64_t w = Load8(from + at);
        if (special(w) & mine)
            return nullptr;
        if (!m_utf8 || (w & kHighs & mine) == 0) {
            std::memcpy(to, &w, 8);
            to += rest >= 8 ? 8 : rest;
        } else {
            to = WriteUtf8(to, from + at, rest >= 8 ? 8 : rest);
        }
    }
    if (words >= n)
        return to;
    const size_t rest = n - words;
    if (special(LoadTail(from + words, rest)) & ((uint64_t{1} << (8 * rest)) - 1))
        return nullptr;
    return Copy(to, from + words, rest);
}

void CsvWriter::Append(std::string_view field, bool only) {
    const size_t n = field.size();
    char* to = Room(3 * n + 3);  // at worst every byte takes three, and the quotes
    char* const begin = to;
    const bool spaces = n > 0 && (field.front() == ' ' || field.back() == ' ');
    if (!(only && n == 0) && !spaces) {
        // Most fields need no quotes: they are copied as they are checked.
        if (char* end = CopyUnquoted(to, field.data(), n)) {
            // m_used moves only on success, so after a null the quoted form overwrites the partial
            // copy.
            m_used += static_cast<size_t>(end - begin);
            return;
        }
    }
    *to++ = '"';
    // Copies up to each quote and doubles it: a"b becomes "a""b". An empty field leaves the loop
    // at once and becomes "".
    for (size_t at = 0;;) {
        const size_t run = byte_scan::FindAny(field.data() + at, n - at, '"', '"', '"', '"');
        to = Copy(to, field.data() + at, run);
        at += run;
        if (at >= n)
            break;
        *to++ = '"';
        *to++ = '"';
        ++at;
    }
    *to++ = '"';
    m_used += static_cast<size_t>(to - begin);
}
