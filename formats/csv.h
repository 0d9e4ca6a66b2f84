#pragma once
// CSV as RFC 4180 describes it, over text whose structure is ASCII (code page
// 1251 or UTF-8): fields separated by a delimiter, rows by CR LF, LF or a lone
// CR; a field that begins with a quote runs to the quote that closes it, ""
// standing for one quote, and may hold delimiters and line breaks. Spaces
// belong to the field. A quote inside a field that did not begin with one is
// an ordinary character.
#include "formats/text_error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A text that is no CSV, why (one of the CSV faults of TextError) and where:
// line and column from 1, columns counting bytes, and the byte's offset in
// the text.
class CsvError : public std::runtime_error {
public:
    CsvError(TextError::Fault fault, const std::string& what, size_t line, size_t column, size_t offset)
        : std::runtime_error(what), m_fault(fault), m_line(line), m_column(column), m_offset(offset) {}
    TextError::Fault GetFault() const noexcept { return m_fault; }
    size_t Line() const noexcept { return m_line; }
    size_t Column() const noexcept { return m_column; }
    size_t Offset() const noexcept { return m_offset; }

private:
    TextError::Fault m_fault;
    size_t m_line;
    size_t m_column;
    size_t m_offset;
};

class CsvReader {
public:
    // Reads the `size` bytes at `text`, which must outlive the reader and are
    // left as they are, from byte `from` on, which begins line `line`.
    CsvReader(const char* text, size_t size, char delimiter, size_t from = 0, size_t line = 1);

    // The next row's fields, views valid until the next call; false at the
    // end. A blank line is a row with no fields. A field is a view into the
    // text, or, when it held doubled quotes, into the reader's own copy; each
    // can be read kFieldPadding bytes beyond its end when the text can.
    // Throws CsvError at a quote that is never closed, at anything but a
    // delimiter or a line break after a closing quote, and at a zero byte (no
    // value can hold one).
    bool Next(std::vector<std::string_view>& fields);

    // The line on which the row last read begins.
    size_t RowLine() const noexcept { return m_rowLine; }
    // Whether field `i` of the row last read is plain ASCII.
    bool FieldIsAscii(size_t i) const noexcept { return m_ascii[i] != 0; }

    static constexpr size_t kFieldPadding = 32;

private:
    [[noreturn]] void Fail(TextError::Fault fault, const char* what, size_t offset) const;
    // Counts the line break at `at` (CR LF once); returns where the next line begins.
    size_t PassLineBreak(size_t at);
    // Reads the quoted field whose opening quote is at m_at; true when it had
    // doubled quotes (its value is then at `m_unquoted` from `start`).
    std::string_view QuotedField();
    // Where the unquoted field at `from` ends (at the delimiter, a line break,
    // a zero byte or the text's end), and whether it is plain ASCII.
    size_t FieldEnd(size_t from, bool& ascii);
    size_t LongFieldEnd(size_t from, bool& ascii);
    // The bits of a 64-byte block of the text (see m_ends, m_highs), a byte at a time.
    void BlockBits(size_t block, uint64_t& ends, uint64_t& highs) const;
    void LoadChunk(size_t block);

    const char* m_text;
    size_t m_size;
    char m_delimiter;
    size_t m_at = 0;
    size_t m_line = 1;
    size_t m_lineStart = 0;
    size_t m_rowLine = 1;
    std::string m_unquoted;  // the values of the row's fields that held doubled quotes
    std::vector<std::pair<size_t, size_t>> m_fromCopy;  // field index, offset in m_unquoted
    std::vector<uint16_t> m_ascii;  // for each field of the row (not of a character type, which could be anything)
    // The blocks of 64 bytes from m_chunk on: for each, a bit for each of its
    // bytes that ends an unquoted field (and for each place past the text),
    // and one for each above ASCII. They are made kChunk blocks at a time,
    // and the two after them too: a field that begins in one block is looked
    // for in the 64 bytes from its start at once, wherever in them it ends,
    // and then in the 64 after them.
    static constexpr size_t kChunk = 16;
    size_t m_chunk = static_cast<size_t>(-1) / 2;
    uint64_t m_ends[kChunk + 2] = {};
    uint64_t m_highs[kChunk + 2] = {};
};

struct Utf8Forms;

// Where text goes as it is made, piece by piece.
using TextSink = std::function<void(std::string_view)>;

// Writes rows as CSV: a field is quoted when it holds the delimiter, a quote,
// a line break or a space at either end, or when it is a row's only field and
// empty (so that the row is no blank line). Rows end with CR LF. Fields are
// code page 1251; with `utf8` they are written in UTF-8. The text goes to the
// sink in pieces of some ten kilobytes, and at Finish the rest of it.
class CsvWriter {
public:
    static constexpr size_t kBlock = 32;

    // `wholeBlocks`: every field lies in a buffer that WholeBlocks allows to
    // be read in whole blocks past its end (a CString's), from the field's
    // first byte on.
    CsvWriter(TextSink sink, char delimiter, bool utf8 = false, bool wholeBlocks = false);
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // Appends one row; `field(i)` gives field i of `count` as a string_view.
    template <class Field>
    void Row(size_t count, Field&& field) {
        if (m_row.size() < count)
            m_row.resize(count);
        for (size_t i = 0; i < count; ++i)
            m_row[i] = field(i);
        WriteRow(count);
    }
    void Finish();

private:
    // Writes the `count` fields of m_row and the line break.
    void WriteRow(size_t count);
    // Room for `bytes` more bytes at the end, and two blocks beyond.
    char* Room(size_t bytes) {
        if (m_buffer.size() < m_used + bytes + 2 * kBlock)
            Grow(bytes + 2 * kBlock);
        return m_buffer.data() + m_used;
    }
    void Grow(size_t bytes);
    // Writes a field at `to`, which has room for three bytes for each of
    // its bytes, two quotes and a block to spare; returns where it ends.
    char* Field(char* to, std::string_view field, bool only) const;
    char* Quoted(char* to, std::string_view field) const;
    // Writes bytes as they are, or in UTF-8.
    char* Copy(char* to, const char* from, size_t n) const;
    // The same for a field that needs no quotes; null, at once, for one that does.
    char* CopyUnquoted(char* to, const char* from, size_t n) const;

    static constexpr size_t kPiece = 16384;

    TextSink m_sink;
    std::string m_buffer;
    size_t m_used = 0;
    std::vector<std::string_view> m_row;
    char m_delimiter;
    bool m_utf8;
    [[maybe_unused]] bool m_wholeBlocks;  // read only where SSE2 copies blocks
    const Utf8Forms* m_forms;  // with m_utf8: the UTF-8 form of each byte
};
