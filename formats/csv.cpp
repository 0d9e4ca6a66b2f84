#include "formats/csv.h"

#include "framework/portable/whole_blocks.h"
#include "formats/byte_scan.h"
#include "formats/text_encoding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

using byte_scan::FindAny;

void CsvReader::Fail(TextError::Fault fault, const char* what, size_t offset) const {
    throw CsvError(fault, what, m_line, 1 + offset - m_lineStart, offset);
}

size_t CsvReader::PassLineBreak(size_t at) {
    if (m_text[at] == '\r' && at + 1 < m_size && m_text[at + 1] == '\n')
        ++at;
    ++m_line;
    m_lineStart = at + 1;
    return at + 1;
}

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
            m_line = openingLine;
            m_lineStart = openingStart;
            Fail(TextError::Fault::quoteNeverClosed, "a quoted field that is never closed", opening);
        }
        const char c = m_text[at];
        if (c == '"' && at + 1 < m_size && m_text[at + 1] == '"') {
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
            Fail(TextError::Fault::zeroByte, "a zero byte, which no value can hold", at);
        if (copied)
            m_unquoted += c;
        if (c == '\n' || (c == '\r' && (at + 1 >= m_size || m_text[at + 1] != '\n'))) {
            ++m_line;
            m_lineStart = at + 1;
        }
        ++at;
    }
}

void CsvReader::BlockBits(size_t block, uint64_t& ends, uint64_t& highs) const {
    const size_t start = block * 64;
    const size_t length = start >= m_size ? 0 : m_size - start < 64 ? m_size - start : 64;
    ends = highs = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = m_text[start + i];
        ends |= uint64_t{c == m_delimiter || c == '\r' || c == '\n' || c == '\0'} << i;
        highs |= uint64_t{static_cast<uint8_t>(c) >= 0x80} << i;
    }
    if (length < 64)
        ends |= ~uint64_t{0} << length;  // the text's end ends every field
}

// Sixteen bytes at a time with SSE2 keeps `ratio import`: 4.33x, against
// 12.48x with BlockBits for every block (tool_bench, load 4 to 14).
void CsvReader::LoadChunk(size_t block) {
    m_chunk = block;
    size_t i = 0;
#ifdef __SSE2__
    const __m128i delimiter = _mm_set1_epi8(m_delimiter), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                  zero = _mm_setzero_si128();
    for (; i < kChunk + 2 && (block + i + 1) * 64 <= m_size; ++i) {
        const char* bytes = m_text + (block + i) * 64;
        uint64_t ends = 0, highs = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const __m128i end = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, delimiter), _mm_cmpeq_epi8(v, cr)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, zero)));
            ends |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(end))} << (16 * part);
            highs |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(v))} << (16 * part);
        }
        m_ends[i] = ends;
        m_highs[i] = highs;
    }
#endif
    for (; i < kChunk + 2; ++i)
        BlockBits(block + i, m_ends[i], m_highs[i]);
}

inline size_t CsvReader::FieldEnd(size_t from, bool& ascii) {
    const size_t block = from / 64;
    if (block - m_chunk >= kChunk)
        LoadChunk(block);
    // The 64 bytes from `from` on, from this block and the next, without a
    // branch on where the field ends: fields end in either as they happen to.
    const size_t i = block - m_chunk;
    const unsigned shift = from % 64;
    const auto window = [shift](const uint64_t* bits) { return bits[0] >> shift | bits[1] << 1 << (63 - shift); };
    const uint64_t ends = window(m_ends + i), highs = window(m_highs + i);
    if (ends != 0) {
        const auto length = static_cast<unsigned>(std::countr_zero(ends));
        ascii = (highs & ((uint64_t{1} << length) - 1)) == 0;
        return from + length;
    }
    // The 64 after them.
    const uint64_t laterEnds = window(m_ends + i + 1), laterHighs = window(m_highs + i + 1);
    if (laterEnds != 0) {
        const auto length = static_cast<unsigned>(std::countr_zero(laterEnds));
        ascii = highs == 0 && (laterHighs & ((uint64_t{1} << length) - 1)) == 0;
        return from + 64 + length;
    }
    return LongFieldEnd(from, ascii);
}

// A field of 128 bytes or more.
size_t CsvReader::LongFieldEnd(size_t from, bool& ascii) {
    for (size_t block = from / 64 + 1;; ++block) {
        uint64_t ends = 0, highs = 0;
        BlockBits(block, ends, highs);
        if (ends != 0) {
            const size_t end = block * 64 + static_cast<size_t>(std::countr_zero(ends));
            ascii = byte_scan::IsAscii(m_text + from, end - from);
            return end;
        }
    }
}

CsvReader::CsvReader(const char* text, size_t size, char delimiter, size_t from, size_t line)
    : m_text(text), m_size(size), m_delimiter(delimiter), m_at(from), m_line(line), m_lineStart(from),
      m_rowLine(line) {}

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
    // The position in a local: the reader's members are not read again after
    // every field stored.
    const char* const text = m_text;
    const size_t size = m_size;
    const char delimiter = m_delimiter;
    size_t at = m_at;
    for (;;) {
        if (at < size && text[at] == '"') {
            m_at = at;
            const size_t copied = m_unquoted.size();
            const std::string_view field = QuotedField();
            if (m_unquoted.size() != copied)
                m_fromCopy.emplace_back(fields.size(), copied);
            fields.push_back(field);
            m_ascii.push_back(byte_scan::IsAscii(field.data(), field.size()));
            at = m_at;
            if (at < size && text[at] != delimiter && text[at] != '\r' && text[at] != '\n')
                Fail(TextError::Fault::afterClosingQuote, "a closing quote that the delimiter or the line's end does not follow",
                     at);
        } else {
            bool ascii = true;
            const size_t end = FieldEnd(at, ascii);
            fields.emplace_back(text + at, end - at);
            m_ascii.push_back(ascii);
            at = end;
        }
        if (at >= size)
            break;
        const char c = text[at];
        if (c == delimiter) {
            ++at;  // another field follows, perhaps an empty one at the end
            continue;
        }
        if (c == '\0')
            Fail(TextError::Fault::zeroByte, "a zero byte, which no value can hold", at);
        at = PassLineBreak(at);
        break;
    }
    m_at = at;
    // The copy grows no more: its fields can point into it.
    if (!m_fromCopy.empty()) {
        m_unquoted.append(kFieldPadding, '\0');
        for (const auto& [field, offset] : m_fromCopy)
            fields[field] = {m_unquoted.data() + offset, fields[field].size()};
    }
    return true;
}

CsvWriter::CsvWriter(TextSink sink, char delimiter, bool utf8, bool wholeBlocks)
    : m_sink(std::move(sink)), m_delimiter(delimiter), m_utf8(utf8), m_wholeBlocks(wholeBlocks),
      m_forms(utf8 ? &Cp1251Utf8Forms() : nullptr) {}

void CsvWriter::Grow(size_t bytes) { m_buffer.resize(std::max(2 * kPiece, 2 * (m_used + bytes))); }

void CsvWriter::Finish() {
    if (m_used > 0)
        m_sink({m_buffer.data(), m_used});
    m_used = 0;
}

#ifdef __SSE2__
namespace {

// What the writer looks for in the blocks of a row's fields, made once a row.
struct BlockScan {
    __m128i delimiter, quote, controls, letters;
    explicit BlockScan(char d)
        : delimiter(_mm_set1_epi8(d)), quote(_mm_set1_epi8('"')), controls(_mm_set1_epi8('\r')),
          letters(_mm_set1_epi8(static_cast<char>(0xC0))) {}

    static uint32_t Bits(__m128i low, __m128i high) {
        return static_cast<uint32_t>(_mm_movemask_epi8(low)) | static_cast<uint32_t>(_mm_movemask_epi8(high)) << 16;
    }
    // A bit for each byte that may need quotes: the delimiter, a quote, or a
    // control character up to CR, the line breaks among them (for the others
    // the field is looked at again byte by byte).
    __m128i MayNeedQuotes(__m128i v) const {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, delimiter), _mm_cmpeq_epi8(v, quote)),
                            _mm_cmpeq_epi8(_mm_min_epu8(v, controls), v));
    }
    // A bit for each Cyrillic letter, C0 to FF.
    __m128i Letters(__m128i v) const { return _mm_cmpeq_epi8(_mm_and_si128(v, letters), letters); }
};

// Sixteen Cyrillic letters (C0 to FF, as Utf8Forms::lettersInOrder says) in
// UTF-8, 32 bytes: the first eight at `out`, the last eight at `outLate`; C0
// to EF as D0 90 to D0 BF, F0 to FF as D1 80 to D1 8F. Worked out sixteen at
// a time, where a look-up in Utf8Forms goes a byte at a time: with it `ratio
// export` was 2.85x, with the forms alone 3.74x (tool_bench, load 8.5).
void PutLetters(__m128i v, char* out, char* outLate) {
    const __m128i late = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(0xF0))), v);  // F0 to FF
    const __m128i lead = _mm_sub_epi8(_mm_set1_epi8(static_cast<char>(0xD0)), late);
    const __m128i trail = _mm_sub_epi8(_mm_sub_epi8(v, _mm_set1_epi8(0x30)), _mm_and_si128(late, _mm_set1_epi8(0x40)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(lead, trail));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(outLate), _mm_unpackhi_epi8(lead, trail));
}

// Copies bytes of a field held in two registers, checking them: lanes 0 to 15
// hold the bytes from `first` on, lanes 16 to 31 those from first + `lateAt`
// on (they may overlap), `mine` marks the lanes that hold bytes of the field,
// and `taken` bytes from `first` are written at `to`. Each register is stored
// where its first byte goes: as it is when all its bytes are ASCII, in UTF-8
// sixteen at a time when all are Cyrillic letters; else, from the first byte
// above ASCII on, byte by byte through the forms. Null, at once, for bytes
// that may need quotes. The room has a block to spare past the output for the
// stores that reach beyond it.
[[gnu::always_inline]] inline char* CopyLanes(char* to, const char* first, __m128i low, __m128i high, uint32_t mine,
                                              size_t taken, size_t lateAt, const BlockScan& scan,
                                              const Utf8Forms* forms) {
    if (BlockScan::Bits(scan.MayNeedQuotes(low), scan.MayNeedQuotes(high)) & mine)
        return nullptr;
    const uint32_t above = BlockScan::Bits(low, high) & mine;
    if (forms && above != 0 && forms->lettersInOrder &&
        (BlockScan::Bits(scan.Letters(low), scan.Letters(high)) & mine) == mine) {
        PutLetters(low, to, to + 16);
        PutLetters(high, to + 2 * lateAt, to + 2 * lateAt + 16);
        return to + 2 * taken;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + lateAt), high);
    if (!forms || above == 0)
        return to + taken;
    const auto lane = static_cast<size_t>(std::countr_zero(above));
    const size_t ascii = lane < 16 ? lane : lateAt + lane - 16;  // the bytes before the first above ASCII
    to += ascii;
    for (const char *byte = first + ascii, *end = first + taken; byte < end; ++byte) {
        const Utf8Form& form = forms->of[static_cast<uint8_t>(*byte)];
        std::memcpy(to, form.bytes, 4);  // a whole word, the room allowing: no copy of a changing length
        to += form.length;
    }
    return to;
}

// Keeps `ratio export`: the writer without it (every field through Field and
// CopyUnquoted) made 6.00x of 2.77x (tool_bench, load 5.4).
// Copies a field, checking it as it goes: whole blocks of 32 first, then
// what is left. With `wholeBlocks` (the field's buffer allows it: WholeBlocks)
// the rest is read as one more whole block past the field's end, which keeps
// `ratio export` at 2.84x where reading exactly made it 3.89x (tool_bench,
// load 16). Else exactly its bytes: two registers of sixteen that overlap, or
// under sixteen bytes two words of eight that overlap, or under eight one
// word. Whatever the field's length, no byte at a time but for bytes above
// ASCII other than letters. Null, at once, for a field that may need quotes.
[[gnu::always_inline]] inline char* CopyPlainBlocks(char* to, const char* from, size_t n, bool wholeBlocks,
                                                     const BlockScan& scan, const Utf8Forms* forms) {
    constexpr size_t kBlock = CsvWriter::kBlock;
    static_assert(kBlock == 32 && kBlock == WholeBlocks::kSize);
    const auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const auto word = [](uint64_t bytes) { return _mm_cvtsi64_si128(static_cast<long long>(bytes)); };
    size_t at = 0;
    for (; at + kBlock <= n; at += kBlock)
        if (!(to = CopyLanes(to, from + at, load(from + at), load(from + at + 16), ~uint32_t{0}, kBlock, 16, scan, forms)))
            return nullptr;
    const size_t rest = n - at;
    const char* tail = from + at;
    if (wholeBlocks)
        return CopyLanes(to, tail, load(tail), load(tail + 16), (uint32_t{1} << rest) - 1, rest, 16, scan, forms);
    if (rest >= 16)
        return CopyLanes(to, tail, load(tail), load(tail + rest - 16), ~uint32_t{0}, rest, rest - 16, scan, forms);
    if (rest >= 8)
        return CopyLanes(to, tail, word(byte_scan::Load8(tail)), word(byte_scan::Load8(tail + rest - 8)), 0x00FF00FF,
                         rest, rest - 8, scan, forms);
    return CopyLanes(to, tail, word(byte_scan::LoadTail(tail, rest)), _mm_setzero_si128(), (uint32_t{1} << rest) - 1,
                     rest, 16, scan, forms);
}

}  // namespace
#endif

void CsvWriter::WriteRow(size_t count) {
    // Room for the whole row at once: at worst every byte takes three, and the
    // quotes and delimiters.
    size_t bytes = 2;
    for (size_t i = 0; i < count; ++i)
        bytes += 3 * m_row[i].size() + 3;
    char* to = Room(bytes);
#ifdef __SSE2__
    const BlockScan scan(m_delimiter);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            *to++ = m_delimiter;
        const std::string_view field = m_row[i];
        const size_t n = field.size();
        char* end = nullptr;
        if (n == 0 ? count > 1 : field.front() != ' ' && field.back() != ' ')
            end = CopyPlainBlocks(to, field.data(), n, m_wholeBlocks, scan, m_forms);
        to = end ? end : Field(to, field, count == 1);
    }
#else
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            *to++ = m_delimiter;
        to = Field(to, m_row[i], count == 1);
    }
#endif
    to[0] = '\r';
    to[1] = '\n';
    m_used = static_cast<size_t>(to + 2 - m_buffer.data());
    if (m_used >= kPiece)
        Finish();
}

char* CsvWriter::Copy(char* to, const char* from, size_t n) const {
    if (m_utf8)
        return WriteUtf8(to, from, n);
    byte_scan::CopyShort(to, from, n);
    return to + n;
}

// A byte at a time: eight at a time made no line better (`ratio export`
// 4.02x with them, 3.85x without; tool_bench, load 5). With SSE2 it only
// looks at fields that CopyPlainBlocks found to need quotes.
char* CsvWriter::CopyUnquoted(char* to, const char* from, size_t n) const {
    for (size_t i = 0; i < n; ++i)
        if (from[i] == m_delimiter || from[i] == '"' || from[i] == '\r' || from[i] == '\n')
            return nullptr;
    return Copy(to, from, n);
}

char* CsvWriter::Field(char* to, std::string_view field, bool only) const {
    const size_t n = field.size();
    if (n == 0 ? only : field.front() == ' ' || field.back() == ' ')
        return Quoted(to, field);
    // Most fields need no quotes: they are copied as they are checked.
    char* end = CopyUnquoted(to, field.data(), n);
    return end ? end : Quoted(to, field);
}

char* CsvWriter::Quoted(char* to, std::string_view field) const {
    const size_t n = field.size();
    *to++ = '"';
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
    return to;
}
