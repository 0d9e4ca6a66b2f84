#pragma once
// A table as spreadsheets put it on the clipboard and take it from there:
// tab-separated text, a row per line, a cell quoted where it holds a tab, a
// line break or a quote (a quote in it doubled), as spreadsheets write them.
// The clipboard holds it as UTF-16 (and, for programs that read nothing else,
// in the ANSI code page); the store holds code page 1251.
#include "formats/table_text.h"

#include <string>
#include <string_view>
#include <vector>

// What a copy puts on the clipboard for `rows`: the tab-separated text, the
// properties first when `header`, in code page 1251 and as UTF-16 (little-
// endian, no byte order mark; neither with its terminating zero); with
// `html` also the HTML table of the same rows in UTF-8, for word processors.
struct ClipboardTable {
    std::string ansi;
    std::string unicode;
    std::string html;
};
ClipboardTable ClipboardTextOf(const TableRows& rows, bool header, bool html);

// Rows read from the clipboard for a group, columns by position.
struct PastedRows {
    int columns = 0;       // the text's columns (the widest row)
    int records = 0;       // the records to add
    bool header = false;   // the first row was the property names, and is no record
    std::vector<CString> values;  // record by record, one value per property of the group (empty past `columns`)
};
// Why nothing is pasted.
enum class PasteRefusal {
    none,
    noRows,           // the text holds nothing but blank lines
    tooManyColumns,   // more columns than the group has properties
    tooManyRecords,   // more records than the group can take beside those it has
};

// Reads the clipboard's UTF-16 text (little-endian, up to its first zero
// character) as rows for a group of `group`'s properties: a first row equal
// to the property names, letter case aside, is taken as a header. Returns
// why nothing can be pasted (`rows` then says how many columns and records
// the text holds). Throws TextError at text that is no table: a quote never
// closed, rows of other numbers of cells, half a UTF-16 pair, a character
// that code page 1251 lacks (each with its line and column).
PasteRefusal ReadPastedRows(std::string_view utf16, const PropertyTable& group, PastedRows& rows);
