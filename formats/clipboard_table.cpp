// Tables on the clipboard: the copy's texts and the paste's rows.
#include "formats/clipboard_table.h"

#include "formats/text_encoding.h"
#include "framework/portable/wide_text.h"

#include <memory>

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

// The text up to its first zero character, as a clipboard block holds it
// (the block may be longer than what was put there).
std::string_view UpToZero(std::string_view utf16) {
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
        if (utf16[i] == '\0' && utf16[i + 1] == '\0')
            return utf16.substr(0, i);
    return utf16.substr(0, utf16.size() & ~size_t{1});
}

// Whether the row's cells are the first property names, letter case aside.
bool NamesTheProperties(const std::vector<std::string_view>& cells, const PropertyTable& group) {
    if (cells.empty() || cells.size() > static_cast<size_t>(group.PropertyCount()))
        return false;
    std::string name;
    for (size_t i = 0; i < cells.size(); ++i) {
        name.clear();
        if (ToCp1251(cells[i], name).kind != TextFault::none ||
            !SameTextIgnoringCase(name.c_str(), group.properties[i].name))
            return false;
    }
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
    const std::string utf8 = Utf8OfUtf16(UpToZero(utf16), false);
    // The first row that holds anything tells the columns and whether it is a header.
    std::vector<std::string_view> first;
    {
        CsvReader reader(utf8.data(), utf8.size(), '\t');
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
    options.delimiter = '\t';
    options.header = rows.header;
    const auto read = std::make_unique<CRecordStore>();
    try {
        ReadTable(utf8, options, read->Table(), read->m_columnWidths);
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
            rows.values[static_cast<size_t>(r) * properties + static_cast<size_t>(c)] = read->m_records[r][c];
    return PasteRefusal::none;
}
