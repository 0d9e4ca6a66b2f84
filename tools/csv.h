#pragma once
// CSV as RFC 4180 describes it, over text of one byte per character (code
// page 1251; the structure is ASCII, so UTF-8 would read alike): fields
// separated by a delimiter, rows by CR LF, LF or a lone CR; a field that
// begins with a quote runs to the quote that closes it, "" standing for one
// quote, and may hold delimiters and line breaks. Spaces belong to the field.
// A quote inside a field that did not begin with one is an ordinary character.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A text that is no CSV, and where: line and column from 1, columns counting characters.
class CsvError : public std::runtime_error {
public:
    CsvError(const std::string& what, size_t line, size_t column)
        : std::runtime_error(what), m_line(line), m_column(column) {}
    size_t Line() const noexcept { return m_line; }
    size_t Column() const noexcept { return m_column; }

private:
    size_t m_line;
    size_t m_column;
};

class CsvReader {
public:
    // Reads `text`, which it changes: quoted fields lose their quotes in place.
    CsvReader(std::string& text, char delimiter);

    // The next row's fields, views into the text valid until the reader is
    // gone; false at the end. A blank line is a row with no fields. Throws
    // CsvError at a quote that is never closed, at anything but a delimiter
    // or a line break after a closing quote, and at a zero character (no
    // value can hold one).
    bool Next(std::vector<std::string_view>& fields);

    // The line on which the row last read begins.
    size_t RowLine() const noexcept { return m_rowLine; }

private:
    [[noreturn]] void Fail(const char* what, size_t offset) const;
    // Passes a line break at m_at (CR LF counts once).
    void PassLineBreak();

    std::string& m_text;
    char m_delimiter;
    size_t m_at = 0;
    size_t m_line = 1;
    size_t m_lineStart = 0;
    size_t m_rowLine = 1;
};

// Writes rows as CSV: a field is quoted when it holds the delimiter, a quote,
// a line break or a space at either end, or when it is a row's only field and
// empty (so that the row is no blank line). Rows end with CR LF.
class CsvWriter {
public:
    CsvWriter(std::string& out, char delimiter) : m_out(out), m_delimiter(delimiter) {}
    // Appends one row; `Field(i)` gives field i of `count`.
    template <class Field>
    void Row(size_t count, Field&& field) {
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                m_out += m_delimiter;
            Append(field(i), count == 1);
        }
        m_out += "\r\n";
    }

private:
    void Append(std::string_view field, bool only);

    std::string& m_out;
    char m_delimiter;
};
