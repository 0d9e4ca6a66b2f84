#pragma once
// A text that could not be read as a table, what is wrong with it and where:
// line and column from 1 (columns count characters), or 0 when no line can be
// named (a JSON value named by its path). The words of what() are English,
// for the console tool; a caller with words of its own goes by the fault.
#include <cstddef>
#include <stdexcept>
#include <string>

class TextError : public std::runtime_error {
public:
    enum Kind {
        malformed,  // no CSV, JSON, UTF-8 or UTF-16, or not the shape of a table
        refused,    // beyond the program's capacities or its code page
    };
    enum class Fault {
        quoteNeverClosed,     // CSV: a quoted field runs to the text's end
        afterClosingQuote,    // CSV: neither the delimiter nor the line's end after a closing quote
        zeroByte,             // a zero byte or character, which no value can hold
        fieldCount,           // CSV: a row of another number of fields than the header
        noRows,               // CSV: nothing but blank lines
        tooMany,              // more properties or records than a group holds
        badUtf8,              // bytes that are no UTF-8 where UTF-8 is read
        mostlyUtf8,           // guessed: UTF-8 but for a few bytes (the first of them named)
        badUtf16,             // an odd number of bytes, or half of a surrogate pair
        unmappable,           // a character that code page 1251 lacks
        notJson,              // JSON: a syntax error
        duplicateKey,         // JSON: an object with a key twice
        shape,                // JSON: not the shape of a table (a member missing or of another kind)
    };
    TextError(Kind kind, Fault fault, const std::string& what, size_t line = 0, size_t column = 0)
        : std::runtime_error(what), m_kind(kind), m_fault(fault), m_line(line), m_column(column) {}
    Kind GetKind() const noexcept { return m_kind; }
    Fault GetFault() const noexcept { return m_fault; }
    size_t Line() const noexcept { return m_line; }
    size_t Column() const noexcept { return m_column; }

private:
    Kind m_kind;
    Fault m_fault;
    size_t m_line;
    size_t m_column;
};
