// Tables on the clipboard: the copy's texts and the paste's rows.
#include "formats/clipboard_table.h"

#include "formats/text_encoding.h"
#include "framework/portable/wide_text.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// UTF-16 little-endian of code page 1251 text, from the code page's one table.
std::string Utf16OfCp1251(std::string_view cp1251) {
    const char16_t* const characters = Cp1251Characters();
    std::string bytes(2 * cp1251.size(), '\0');
    char* out = bytes.data();
    for (const char c : cp1251) {
        const char16_t unit = characters[static_cast<unsigned char>(c)];
        *out++ = static_cast<char>(unit & 0xFF);
        *out++ = static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The code page 1251 text of the clipboard's UTF-16 bytes, up to the first
// zero character (the block may be longer than what was put there). Throws
// TextError at a character the code page lacks and at half a surrogate pair,
// with its line and column.
std::string Cp1251Text(std::string_view utf16) {
    std::u16string units(utf16.size() / 2, u'\0');
    size_t n = 0;
    for (; n < units.size(); ++n) {
        units[n] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * n]) |
                                         static_cast<unsigned char>(utf16[2 * n + 1]) << 8);
        if (units[n] == u'\0')
            break;
    }
    units.resize(n);
    std::string text;
    const TextFault fault = Utf16ToCp1251(units, text);
    if (fault.kind == TextFault::none)
        return text;
    const TextPosition at = PositionInBytes(text, fault.offset);  // a byte for each unit before the fault
    if (fault.kind == TextFault::badUtf8)
        throw TextError(TextError::malformed, TextError::Fault::badUtf16, "bad UTF-16: half of a surrogate pair",
                        at.line, at.column);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault.character));
    throw TextError(TextError::refused, TextError::Fault::unmappable,
                    std::string("the character ") + code + " has no form in code page 1251", at.line, at.column);
}

// Whether the row's cells are the first property names, letter case aside.
bool NamesTheProperties(const std::vector<std::string_view>& cells, const PropertyTable& group) {
    if (cells.empty() || cells.size() > static_cast<size_t>(group.PropertyCount()))
        return false;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!SameTextIgnoringCase(std::string(cells[i]).c_str(), group.properties[i].name))
            return false;
    return true;
}

}  // namespace

ClipboardTable ClipboardTextOf(const TableRows& rows, bool header, bool html) {
    WriteOptions options;
    options.encoding = TextEncoding::cp1251;
    options.delimiter = '\t';
    options.header = header;
    ClipboardTable text;
    text.ansi = WriteTable(rows, options);
    text.unicode = Utf16OfCp1251(text.ansi);
    if (html)
        text.html = Utf8Of(HtmlTable(rows));
    return text;
}

PasteRefusal ReadPastedRows(std::string_view utf16, const PropertyTable& group, PastedRows& rows) {
    rows = {};
    const std::string text = Cp1251Text(utf16);
    // The first row that holds anything tells the columns and whether it is a header.
    std::vector<std::string_view> first;
    {
        CsvReader reader(text.data(), text.size(), '\t');
        try {
            while (reader.Next(first) && first.empty()) {
            }
        } catch (const CsvError&) {
            first.clear();  // read again below, which names the fault where it stands
            first.push_back({});
        }
    }
    if (first.empty())
        return PasteRefusal::noRows;
    rows.columns = static_cast<int>(first.size());
    if (rows.columns > group.PropertyCount())
        return PasteRefusal::tooManyColumns;
    rows.header = NamesTheProperties(first, group);

    ReadOptions options;
    options.encoding = TextEncoding::cp1251;
    options.delimiter = '\t';
    options.header = rows.header;
    const auto read = std::make_unique<CRecordStore>();
    try {
        ReadTable(text, options, read->Table(), read->m_columnWidths);
    } catch (const TextError& e) {
        if (e.GetFault() != TextError::Fault::tooMany)
            throw;
        rows.records = MAX_RECORDS + 1;  // more than any group holds
        return PasteRefusal::tooManyRecords;
    }
    rows.columns = read->m_propertyCount;
    rows.records = read->m_recordCount;
    if (rows.records == 0)
        return PasteRefusal::noRows;
    if (rows.records > MAX_RECORDS - group.RecordCount())
        return PasteRefusal::tooManyRecords;
    const size_t properties = static_cast<size_t>(group.PropertyCount());
    rows.values.resize(static_cast<size_t>(rows.records) * properties);
    for (int r = 0; r < rows.records; ++r)
        for (int c = 0; c < rows.columns; ++c)
            rows.values[static_cast<size_t>(r) * properties + static_cast<size_t>(c)] = std::move(read->m_records[r][c]);
    return PasteRefusal::none;
}
