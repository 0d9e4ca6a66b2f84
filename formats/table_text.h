#pragma once
// A table as text and back, in memory: CSV (any delimiter), JSON and (out
// only) an HTML table or page. The table's names and values are code page
// 1251 bytes, as the store keeps them; the text is UTF-8, code page 1251 or
// UTF-16 (CSV and HTML; JSON is UTF-8 always).
//
// A writer takes the properties as the header and any records in any order
// (a group's whole list, a selection, a sorted view). JSON carries everything
// a group file holds, so that a group written and read again is the same
// group byte for byte:
//   {"group": NAME, "properties": [{"name": N, "tag": T, "width": W}, ...],
//    "records": [[V, ...], ...]}
// A reader also takes JSON as most programs write a table: an array of
// objects, whose keys are the properties (in the order of the first object).
// Every byte of code page 1251 has a character in UTF-8 (0x98 is U+0098).
#include "core/record_store.h"
#include "formats/csv.h"
#include "formats/text_error.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TextFormat { csv, json, html };
enum class TextEncoding { utf8, cp1251, utf16le, utf16be };

// The width a property gets that comes from a text without widths: the width
// the main window gives a new column.
constexpr int32_t kImportedColumnWidth = kNewColumnWidth;

// What a writer writes: the properties of `table` as the header row, then
// its records `rows`, in that order.
struct TableRows {
    PropertyTable table;
    std::span<const int> rows;
    const int32_t* widths = nullptr;  // JSON: each property's width; none given: kImportedColumnWidth
};

// Every record of the table in its own order, for TableRows::rows.
std::vector<int> AllRows(const PropertyTable& table);

struct WriteOptions {
    TextFormat format = TextFormat::csv;
    TextEncoding encoding = TextEncoding::utf8;  // JSON: UTF-8 whatever is asked
    bool bom = false;                            // a byte order mark first (UTF-8, UTF-16)
    char delimiter = ',';                        // CSV
    bool header = true;                          // CSV: a header row of the property names
    CString title{};                             // the group's name (code page 1251): JSON's "group", HTML's title
};

// The table as text, to the sink piece by piece (each piece whole characters).
// Throws TextError (refused, shape) for a table that the format cannot carry:
// records without properties as CSV.
void WriteTable(const TableRows& rows, const WriteOptions& options, const TextSink& sink);
// The same, whole.
std::string WriteTable(const TableRows& rows, const WriteOptions& options);

// The table alone as HTML, `<table>` to `</table>`, in code page 1251: for a
// page of its own or a fragment of another.
std::string HtmlTable(const TableRows& rows);

struct ReadOptions {
    TextFormat format = TextFormat::csv;         // csv or json
    TextEncoding encoding = TextEncoding::utf8;  // utf8 or cp1251: UTF-16 is decoded before (text_guess.h)
    char delimiter = ',';                        // CSV
    bool header = true;                          // CSV: the first row names the properties (else "Column 1", ...)
    size_t rowsFrom = 0;                         // CSV: where the rows begin (after a "sep=" line), lines counted from the text's start
    bool replaceUnmappable = false;              // '?' for a character the code page lacks
};

// Reads the text into the table: its properties (names; from JSON of the
// group's own shape also tags and widths, into `widths`), then its records.
// Properties from CSV get tag 0 and kImportedColumnWidth. Throws TextError at
// the first fault, at a table beyond the program's capacities and at a
// character the code page lacks (unless options.replaceUnmappable); returns
// how many characters were replaced by '?'. What was read before a fault
// stays in the table, counted.
size_t ReadTable(std::string_view text, const ReadOptions& options, const PropertyTable& table, int32_t* widths);
