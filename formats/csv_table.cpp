// A table as CSV and back. The reader puts each field straight into its slot
// of the table, converting from UTF-8 only what is above ASCII.
#include "formats/table_formats.h"

#include "formats/text_encoding.h"
#include "framework/portable/whole_blocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::string_view View(const CString& text) { return {text.GetString(), static_cast<size_t>(text.GetLength())}; }

std::string ColumnName(size_t i) { return "Column " + std::to_string(i + 1); }

// Reads CSV (UTF-8 or code page 1251) into a table. A UTF-8 field that is not
// plain ASCII is converted on its own; one that fails sends the reader to the
// text's first fault, which is that field's, for its line and column.
//
// What keeps `ratio import` here (tool_bench, load 4 to 14; 4.33x with all
// of them): only the fields above ASCII converted, by the reader's flags
// (9.46x converting every field); the runs of two-byte characters gathered
// (4.77x without); values copied in whole blocks from the text, which has a
// block to spare after each (6.88x with a plain copy).
class CsvTableReader {
public:
    CsvTableReader(std::string_view text, const ReadOptions& options)
        : m_text(text), m_options(options), m_utf8(options.encoding == TextEncoding::utf8),
          m_reader(text.data(), text.size(), options.delimiter, options.rowsFrom,
                   PositionInBytes(text, options.rowsFrom).line) {}

    size_t Read(const PropertyTable& table);

private:
    // A field's bytes where they are now: the text, or `m_converted`.
    struct Source {
        const char* bytes;
        size_t length;
        bool padded;  // the bytes after it can be read, as far as a copy in whole blocks reads
    };

    void StartTable(const PropertyTable& table, size_t properties);
    // The row's `count` fields into the values `value(i)`: those above ASCII
    // first, one after another into `m_converted`, then every value from where
    // its bytes are now. Which of the two a field is decides no turn the
    // processor has to guess: with a third of the fields one way, at random,
    // it guessed wrong too often.
    template <class Value>
    void AssignRow(size_t count, Value&& value);
    // Notes where each field's bytes are, and which need converting; returns how many do.
    size_t GatherSources(size_t count);
    // The fields to convert of a row in one run: when all of them are
    // characters of two bytes (Russian words, say), the run is converted at
    // once, with no turn at each field's end. False when it cannot be.
    bool ConvertGathered(size_t count);
    void ConvertEach(size_t count);
    bool Padded(std::string_view field) const {
        const char* const end = m_text.data() + m_text.size();
        const bool inText = field.data() >= m_text.data() && field.data() <= end;
        return !inText || field.data() + field.size() + CsvReader::kFieldPadding <= end;
    }

    std::string_view m_text;
    const ReadOptions& m_options;
    const bool m_utf8;
    CsvReader m_reader;
    std::vector<std::string_view> m_fields;
    std::string m_converted;
    std::string m_gathered;
    std::vector<Source> m_sources;
    std::vector<size_t> m_toConvert;
    size_t m_replaced = 0;
};

size_t CsvTableReader::GatherSources(size_t count) {
    if (m_sources.size() < count) {
        m_sources.resize(count);
        m_toConvert.resize(count);
    }
    size_t above = 0, bytes = CsvReader::kFieldPadding + 8;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view field = m_fields[i];
        m_sources[i] = {field.data(), field.size(), Padded(field)};
        const bool convert = m_utf8 && !m_reader.FieldIsAscii(i);
        m_toConvert[above] = i;
        above += convert;
        bytes += convert ? field.size() : 0;
    }
    if (m_converted.size() < bytes)
        m_converted.resize(bytes);
    return above;
}

// Each field is gathered in three blocks whatever its length, each read where
// the field reaches (the text has a block to spare after it).
bool CsvTableReader::ConvertGathered(size_t count) {
    constexpr size_t kBlock = WholeBlocks::kSize;
    static const char kNothing[kBlock] = {};
    size_t bytes = 0;
    for (size_t j = 0; j < count; ++j)
        bytes += m_sources[m_toConvert[j]].length;
    if (m_gathered.size() < bytes + 4 * kBlock) {
        m_gathered.resize(bytes + 4 * kBlock);
        m_converted.resize(std::max(m_converted.size(), bytes / 2 + 2 * kBlock));
    }
    bool twoBytes = true;
    size_t at = 0;
    for (size_t j = 0; j < count; ++j) {
        const Source& source = m_sources[m_toConvert[j]];
        const size_t n = source.length;
        twoBytes &= source.padded & (n % 2 == 0) & (n <= 3 * kBlock);
        const char* const from = source.padded ? source.bytes : kNothing;
        for (size_t k = 0; k < 3; ++k)
            std::memcpy(m_gathered.data() + at + k * kBlock, k * kBlock < n && source.padded ? from + k * kBlock : from,
                        kBlock);
        at += n;
    }
    if (!twoBytes || !TwoByteRunToCp1251(m_gathered.data(), at, m_converted.data()))
        return false;
    at = 0;
    for (size_t j = 0; j < count; ++j) {
        Source& source = m_sources[m_toConvert[j]];
        source = {m_converted.data() + at / 2, source.length / 2, true};
        at += 2 * source.length;
    }
    return true;
}

void CsvTableReader::ConvertEach(size_t count) {
    char* out = m_converted.data();
    for (size_t j = 0; j < count; ++j) {
        Source& source = m_sources[m_toConvert[j]];
        const std::string_view field(source.bytes, source.length);
        size_t length = 0;
        if (ToCp1251(field, out, length, m_options.replaceUnmappable, &m_replaced).kind != TextFault::none)
            ThrowFirstFault(m_text, m_options);
        source = {out, length, true};
        out += length;
    }
}

template <class Value>
void CsvTableReader::AssignRow(size_t count, Value&& value) {
    const size_t above = GatherSources(count);
    if (above > 0 && !ConvertGathered(above))
        ConvertEach(above);
    for (size_t i = 0; i < count; ++i) {
        const Source& source = m_sources[i];
        if (source.padded)
            value(i).AssignBlocks(source.bytes, static_cast<int>(source.length));
        else
            value(i) = CString(source.bytes, static_cast<int>(source.length));
    }
}

void CsvTableReader::StartTable(const PropertyTable& table, size_t properties) {
    CheckCapacity(properties, MAX_PROPERTIES, "properties", m_reader.RowLine());
    *table.propertyCount = static_cast<int32_t>(properties);
    for (size_t i = 0; i < properties; ++i) {
        table.properties[i].tag = 0;
        if (!m_options.header)
            table.properties[i].name = ColumnName(i).c_str();
    }
    if (m_options.header)
        AssignRow(properties, [&](size_t i) -> CString& { return table.properties[i].name; });
}

size_t CsvTableReader::Read(const PropertyTable& table) {
    *table.propertyCount = *table.recordCount = 0;
    bool first = true;
    size_t properties = 0;
    int records = 0;
    while (m_reader.Next(m_fields)) {
        if (m_fields.empty())
            continue;  // blank lines hold no record
        if (first) {
            first = false;
            properties = m_fields.size();
            StartTable(table, properties);
            if (m_options.header)
                continue;
        }
        if (m_fields.size() != properties)
            throw TextError(TextError::malformed, TextError::Fault::fieldCount,
                            "a row of " + std::to_string(m_fields.size()) + " fields, where the " +
                                (m_options.header ? "header has " : "first row has ") + std::to_string(properties),
                            m_reader.RowLine(), 1);
        CheckCapacity(static_cast<size_t>(records) + 1, MAX_RECORDS, "records", m_reader.RowLine());
        AssignRow(properties, [&](size_t c) -> CString& { return table.records[records][c]; });
        *table.recordCount = ++records;
    }
    return m_replaced;
}

}  // namespace

void WriteCsvTable(const TableRows& rows, const WriteOptions& options, bool utf8, const TextSink& sink) {
    const PropertyTable& table = rows.table;
    const auto properties = static_cast<size_t>(table.PropertyCount());
    if (properties == 0 && !rows.rows.empty())
        throw TextError(TextError::refused, TextError::Fault::shape,
                        "the group has records but no properties, which CSV cannot carry (JSON can)");
    CsvWriter writer(sink, options.delimiter, utf8, true);  // names and values are CStrings: WholeBlocks
    if (options.header)
        writer.Row(properties, [&](size_t i) { return View(table.properties[i].name); });
    // The records' table in a local: the writer's stores could otherwise be
    // taken to change the table's pointer, read again for every field.
    const RecordRow* const records = table.records;
    for (const int r : rows.rows) {
        const RecordRow& row = records[r];
        writer.Row(properties, [&row](size_t i) { return View(row[i]); });
    }
    writer.Finish();
}

size_t ReadCsvTable(std::string_view text, const ReadOptions& options, const PropertyTable& table) {
    CsvTableReader reader(text, options);
    try {
        return reader.Read(table);
    } catch (const CsvError& e) {
        const TextPosition position = options.encoding == TextEncoding::utf8 ? PositionInUtf8(text, e.Offset())
                                                                               : TextPosition{e.Line(), e.Column()};
        throw TextError(TextError::malformed, e.GetFault(), e.what(), position.line, position.column);
    }
}
