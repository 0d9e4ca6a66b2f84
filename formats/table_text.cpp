// Which writer or reader a format takes, and the encoding around it: a byte
// order mark, and UTF-16 made from the UTF-8 that the writers give.
#include "formats/table_text.h"

#include "formats/table_formats.h"
#include "formats/text_encoding.h"

#include <numeric>

namespace {

// Sends a table to the writer or reader of the format asked for and handles the encoding around
// it. Writing settles the encoding, sends the byte order mark, then passes the text through a sink
// that converts to UTF-16 where needed. Reading strips a UTF-8 mark and, for JSON, tests the whole
// text before it is parsed. The JSON reader in turn calls CheckCapacity and Cp1251Value, which
// throw TextError for a count or value the table cannot take.
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::utf16le || encoding == TextEncoding::utf16be; }

}  // namespace

std::vector<int> AllRows(const PropertyTable& table) {
    std::vector<int> rows(static_cast<size_t>(table.RecordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

void WriteTable(const TableRows& rows, const WriteOptions& options, const TextSink& sink) {
    const bool json = options.format == TextFormat::json;
    // Everything below goes by this value, not options.encoding, so JSON asked for in UTF-16 gets
    // neither a UTF-16 mark nor the conversion.
    const TextEncoding encoding = json ? TextEncoding::utf8 : options.encoding;
    const bool bigEndian = encoding == TextEncoding::utf16be;
    if (options.bom && encoding != TextEncoding::cp1251)
        sink(encoding == TextEncoding::utf8 ? std::string_view(kUtf8Bom) : bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    // UTF-16 is made from the UTF-8 of each piece, which holds whole characters.
    const TextSink out = IsUtf16(encoding) ? TextSink([&](std::string_view piece) { sink(Utf16Of(piece, bigEndian)); }) : sink;
    switch (options.format) {
    case TextFormat::json:
        out(JsonTable(rows, options.title));
        return;
    case TextFormat::csv:
        WriteCsvTable(rows, options, encoding != TextEncoding::cp1251, out);
        return;
    case TextFormat::html:
        break;
    }
    // The page is built in code page 1251 whatever the target; for UTF-16 it becomes UTF-8 here
    // and UTF-16 in `out`.
    const std::string page = HtmlPage(rows, options.title, encoding == TextEncoding::cp1251 ? "windows-1251" : "utf-8");
    out(encoding == TextEncoding::cp1251 ? page : Utf8Of(page));
}

std::string WriteTable(const TableRows& rows, const WriteOptions& options) {
    std::string text;
    WriteTable(rows, options, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

size_t ReadTable(std::string_view text, const ReadOptions& options, const PropertyTable& table, int32_t* widths) {
    const bool utf8 = options.encoding == TextEncoding::utf8;
    if (utf8 && text.substr(0, 3) == kUtf8Bom)
        text.remove_prefix(3);
    if (options.format == TextFormat::csv) {
        const size_t replaced = ReadCsvTable(text, options, table);
        // ReadCsvTable is given no widths, so they are set once it returns; if it throws, `widths`
        // stays untouched.
        for (int i = 0; i < table.PropertyCount(); ++i)
            widths[i] = kImportedColumnWidth;
        return replaced;
    }
    // Every character of the text is checked where it stands, with its line and column.
    std::string converted;
    if (ToCp1251(text, converted, options.replaceUnmappable).kind != TextFault::none)
        ThrowFirstFault(text, options);
    return ReadJsonTable(text, options, table, widths);
}

// A count equal to the capacity passes. The JSON reader calls this before it fills the table, so
// its indices stay within the capacities.
void CheckCapacity(size_t count, int capacity, const char* what, size_t line) {
    if (count > static_cast<size_t>(capacity))
        throw TextError(TextError::refused, TextError::Fault::tooMany,
                        std::to_string(count) + " " + what + ", more than the " + std::to_string(capacity) +
                            " a group can hold",
                        line, line ? 1 : 0);
}

CString Cp1251Value(std::string_view utf8, const ReadOptions& options, size_t& replaced, const std::string& where) {
    std::string bytes;
    const TextFault fault = ToCp1251(utf8, bytes, options.replaceUnmappable, &replaced);
    if (fault.kind == TextFault::badUtf8)
        throw TextError(TextError::malformed, TextError::Fault::badUtf8, where + ": " + DescribeFault(fault, utf8));
    if (fault.kind != TextFault::none)
        throw TextError(TextError::refused, TextError::Fault::unmappable, where + ": " + DescribeFault(fault, utf8));
    if (bytes.find('\0') != std::string::npos)
        throw TextError(TextError::refused, TextError::Fault::zeroByte,
                        where + ": a zero character, which no value can hold");
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

// Call this only after a conversion with the same options has failed: the text is converted again
// to find the offset, and whatever is not bad UTF-8 is reported as unmappable.
void ThrowFirstFault(std::string_view utf8, const ReadOptions& options) {
    std::string converted;
    const TextFault fault = ToCp1251(utf8, converted, options.replaceUnmappable);
    const TextPosition position = PositionInUtf8(utf8, fault.offset);
    if (fault.kind == TextFault::badUtf8)
        throw TextError(TextError::malformed, TextError::Fault::badUtf8, DescribeFault(fault, utf8), position.line,
                        position.column);
    throw TextError(TextError::refused, TextError::Fault::unmappable, DescribeFault(fault, utf8), position.line,
                    position.column);
}
