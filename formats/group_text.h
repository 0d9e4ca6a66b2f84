#pragma once
// A group as text and back: CSV, JSON and (out only) an HTML page. The
// group's names and values are code page 1251 bytes; the text is UTF-8 unless
// code page 1251 is asked for (CSV and HTML).
//
// JSON carries everything a group file holds, so that a group exported and
// imported again is written byte for byte as before:
//   {"group": NAME, "properties": [{"name": N, "tag": T, "width": W}, ...],
//    "records": [[V, ...], ...]}
// Every byte of code page 1251 has a character in it (0x98 is U+0098).
#include "core/record_store.h"
#include "formats/csv.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

enum class TextFormat { csv, json, html };
enum class TextEncoding { utf8, cp1251 };

struct TextOptions {
    TextFormat format = TextFormat::csv;
    TextEncoding encoding = TextEncoding::utf8;
    char delimiter = ',';
    bool header = true;              // CSV: a header row of the property names
    bool bom = false;                // export, UTF-8: a byte order mark first
    bool replaceUnmappable = false;  // import: '?' for a character the code page lacks
};

// The width a property gets that comes from a text without widths: the width
// the main window gives a new column.
constexpr int32_t kImportedColumnWidth = kNewColumnWidth;

// The open group of `store` (its column widths as read from its file) as
// text, to the sink piece by piece. `groupName` (code page 1251) titles JSON
// and HTML. A group that the format cannot carry throws std::runtime_error.
void ExportGroup(const CRecordStore& store, const CString& groupName, const TextOptions& options,
                 const TextSink& sink);
// The same, whole.
std::string ExportGroup(const CRecordStore& store, const CString& groupName, const TextOptions& options);

// A text that is no group, or a group the program cannot hold, and where
// (line 0 when no line can be named).
class ImportError : public std::runtime_error {
public:
    enum Kind {
        malformed,  // no CSV, JSON or UTF-8, or not the shape of a group
        refused,    // beyond the program's capacities or its code page
    };
    ImportError(Kind kind, const std::string& what, size_t line = 0, size_t column = 0)
        : std::runtime_error(what), m_kind(kind), m_line(line), m_column(column) {}
    Kind GetKind() const noexcept { return m_kind; }
    size_t Line() const noexcept { return m_line; }
    size_t Column() const noexcept { return m_column; }

private:
    Kind m_kind;
    size_t m_line;
    size_t m_column;
};

// Bytes that are no UTF-8 where UTF-8 was read (malformed).
class NotUtf8Error : public ImportError {
public:
    using ImportError::ImportError;
};

// Reads the bytes of a text file into the open group of `store` (properties,
// records and column widths). Throws ImportError at the first fault, at a
// group beyond the program's capacities and at a character the code page
// lacks (unless options.replaceUnmappable); returns how many characters were
// replaced by '?'.
size_t ImportGroup(std::string_view bytes, const TextOptions& options, CRecordStore& store);
