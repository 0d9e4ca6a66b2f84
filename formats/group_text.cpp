#include "formats/group_text.h"

#include "formats/byte_scan.h"
#include "formats/csv.h"
#include "formats/text_encoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr char kBom[] = "\xEF\xBB\xBF";

std::string_view View(const CString& text) { return {text.GetString(), static_cast<size_t>(text.GetLength())}; }

std::string Utf8(const CString& text) { return Utf8Of(View(text)); }

// CSV of the group, in UTF-8 or code page 1251.
void WriteCsv(const CRecordStore& store, const TextOptions& options, const TextSink& sink) {
    const auto properties = static_cast<size_t>(store.m_propertyCount);
    if (properties == 0 && store.m_recordCount > 0)
        throw std::runtime_error("the group has records but no properties, which CSV cannot carry (JSON can)");
    const bool utf8 = options.encoding == TextEncoding::utf8;
    if (utf8 && options.bom)
        sink(kBom);
    CsvWriter writer(sink, options.delimiter, utf8, true);  // names and values are CStrings: WholeBlocks
    if (options.header)
        writer.Row(properties, [&](size_t i) { return View(store.m_properties[i].name); });
    for (int r = 0; r < store.m_recordCount; ++r)
        writer.Row(properties, [&](size_t i) { return View(store.m_records[r][i]); });
    writer.Finish();
}

std::string JsonOf(const CRecordStore& store, const CString& groupName) {
    std::string json = "{\n  \"group\": " + Json(Utf8(groupName)).dump() + ",\n  \"properties\": [";
    for (int i = 0; i < store.m_propertyCount; ++i) {
        Json property;
        property["name"] = Utf8(store.m_properties[i].name);
        property["tag"] = store.m_properties[i].tag;
        property["width"] = store.m_columnWidths[i];
        json.append(i ? ",\n    " : "\n    ").append(property.dump());
    }
    json.append(store.m_propertyCount ? "\n  ],\n  \"records\": [" : "],\n  \"records\": [");
    for (int r = 0; r < store.m_recordCount; ++r) {
        Json record = Json::array();
        for (int c = 0; c < store.m_propertyCount; ++c)
            record.push_back(Utf8(store.m_records[r][c]));
        json.append(r ? ",\n    " : "\n    ").append(record.dump());
    }
    json.append(store.m_recordCount ? "\n  ]\n}\n" : "]\n}\n");
    return json;
}

void AppendEscaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c;
        }
    }
}

// The page in code page 1251; `charset` names the encoding it will be sent in.
std::string HtmlOf(const CRecordStore& store, const CString& groupName, const char* charset) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"";
    html.append(charset).append("\">\n<title>");
    AppendEscaped(html, View(groupName));
    html.append("</title>\n<style>\ntable { border-collapse: collapse; }\n"
                "th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; vertical-align: top;"
                " white-space: pre-wrap; }\nth { background: #eee; }\n</style>\n</head>\n<body>\n<h1>");
    AppendEscaped(html, View(groupName));
    html.append("</h1>\n<table>\n<thead>\n<tr>");
    for (int i = 0; i < store.m_propertyCount; ++i) {
        html += "<th>";
        AppendEscaped(html, View(store.m_properties[i].name));
        html += "</th>";
    }
    html.append("</tr>\n</thead>\n<tbody>\n");
    for (int r = 0; r < store.m_recordCount; ++r) {
        html += "<tr>";
        for (int c = 0; c < store.m_propertyCount; ++c) {
            html += "<td>";
            AppendEscaped(html, View(store.m_records[r][c]));
            html += "</td>";
        }
        html += "</tr>\n";
    }
    html.append("</tbody>\n</table>\n</body>\n</html>\n");
    return html;
}

// Code page 1251 text for a value of an imported file; `where` names it in an error.
CString Cp1251Value(std::string_view utf8, const TextOptions& options, size_t& replaced, const std::string& where) {
    std::string bytes;
    const TextFault fault = ToCp1251(utf8, bytes, options.replaceUnmappable, &replaced);
    if (fault.kind == TextFault::badUtf8)
        throw NotUtf8Error(ImportError::malformed, where + ": " + DescribeFault(fault, utf8));
    if (fault.kind != TextFault::none)
        throw ImportError(ImportError::refused, where + ": " + DescribeFault(fault, utf8));
    if (bytes.find('\0') != std::string::npos)
        throw ImportError(ImportError::refused, where + ": a zero character, which no value can hold");
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}

void Capacity(size_t count, int capacity, const char* what, size_t line = 0) {
    if (count > static_cast<size_t>(capacity))
        throw ImportError(ImportError::refused, std::to_string(count) + " " + what + ", more than the " + std::to_string(capacity) +
                              " a group can hold",
                          line, line ? 1 : 0);
}

std::string ColumnName(size_t i) { return "Column " + std::to_string(i + 1); }

// The first fault of a UTF-8 text, where it stands.
[[noreturn]] void ThrowFirstFault(std::string_view utf8, const TextOptions& options) {
    std::string converted;
    const TextFault fault = ToCp1251(utf8, converted, options.replaceUnmappable);
    const TextPosition position = PositionInUtf8(utf8, fault.offset);
    if (fault.kind == TextFault::badUtf8)
        throw NotUtf8Error(ImportError::malformed, DescribeFault(fault, utf8), position.line, position.column);
    throw ImportError(ImportError::refused, DescribeFault(fault, utf8), position.line, position.column);
}

// Reads CSV (UTF-8 or code page 1251) into the store. A UTF-8 field that is
// not plain ASCII is converted on its own; one that fails sends the reader to
// the text's first fault, which is that field's, for its line and column.
size_t ReadCsv(std::string_view text, const TextOptions& options, CRecordStore& store) {
    constexpr size_t kPadding = CsvReader::kFieldPadding;
    CsvReader reader(text.data(), text.size(), options.delimiter);
    const bool utf8 = options.encoding == TextEncoding::utf8;
    std::vector<std::string_view> fields;
    std::string converted;
    size_t replaced = 0;
    const auto padded = [&](std::string_view field) {
        const bool inText = field.data() >= text.data() && field.data() <= text.data() + text.size();
        return !inText || field.data() + field.size() + kPadding <= text.data() + text.size();
    };
    // What keeps `ratio import` here (tool_bench, load 4 to 14; 4.33x with
    // all of them): only the fields above ASCII converted, by the reader's
    // flags (9.46x converting every field); the runs of two-byte characters
    // gathered (4.77x without); values copied in whole blocks from the text,
    // which has a block to spare after each (6.88x with a plain copy).
    // A row's fields into the values `value(i)`: those above ASCII first, one
    // after another into `converted`, then every value from where its bytes
    // are now, the text or there. Which of the two a field is decides no turn
    // the processor has to guess: with a third of the fields one way, at
    // random, it guessed wrong too often.
    struct Source {
        const char* bytes;
        size_t length;
        bool padded;  // the bytes after it can be read, as far as a copy in whole blocks reads
    };
    std::vector<Source> sources;
    std::vector<size_t> toConvert;
    // The fields to convert of a row gathered in one run: when all of them
    // are characters of two bytes (Russian words, say), the run is converted
    // at once, with no turn at each field's end. Each field is gathered in
    // three blocks whatever its length, each read where the field reaches
    // (the text has a block to spare after it).
    std::string gathered;
    static const char kNothing[WholeBlocks::kSize] = {};
    const auto ConvertGathered = [&](size_t count) {
        constexpr size_t kBlock = WholeBlocks::kSize;
        size_t bytes = 0;
        for (size_t j = 0; j < count; ++j)
            bytes += sources[toConvert[j]].length;
        if (gathered.size() < bytes + 4 * kBlock) {
            gathered.resize(bytes + 4 * kBlock);
            converted.resize(std::max(converted.size(), bytes / 2 + 2 * kBlock));
        }
        bool twoBytes = true;
        size_t at = 0;
        for (size_t j = 0; j < count; ++j) {
            const Source& source = sources[toConvert[j]];
            const size_t n = source.length;
            twoBytes &= source.padded & (n % 2 == 0) & (n <= 3 * kBlock);
            const char* const from = source.padded ? source.bytes : kNothing;
            for (size_t k = 0; k < 3; ++k)
                std::memcpy(gathered.data() + at + k * kBlock, k * kBlock < n && source.padded ? from + k * kBlock : from,
                            kBlock);
            at += n;
        }
        if (!twoBytes || !TwoByteRunToCp1251(gathered.data(), at, converted.data()))
            return false;
        at = 0;
        for (size_t j = 0; j < count; ++j) {
            Source& source = sources[toConvert[j]];
            source = {converted.data() + at / 2, source.length / 2, true};
            at += 2 * source.length;
        }
        return true;
    };
    const auto assignRow = [&](size_t count, auto&& value) {
        if (sources.size() < count) {
            sources.resize(count);
            toConvert.resize(count);
        }
        size_t above = 0, bytes = kPadding + 8;
        for (size_t i = 0; i < count; ++i) {
            const std::string_view field = fields[i];
            sources[i] = {field.data(), field.size(), padded(field)};
            const bool convert = utf8 && !reader.FieldIsAscii(i);
            toConvert[above] = i;
            above += convert;
            bytes += convert ? field.size() : 0;
        }
        if (converted.size() < bytes)
            converted.resize(bytes);
        if (above > 0 && ConvertGathered(above))
            above = 0;  // all converted
        char* out = converted.data();
        for (size_t j = 0; j < above; ++j) {
            Source& source = sources[toConvert[j]];
            const std::string_view field(source.bytes, source.length);
            size_t length = 0;
            if (ToCp1251(field, out, length, options.replaceUnmappable, &replaced).kind != TextFault::none)
                ThrowFirstFault(text, options);
            source = {out, length, true};
            out += length;
        }
        for (size_t i = 0; i < count; ++i) {
            const Source& source = sources[i];
            if (source.padded)
                value(i).AssignBlocks(source.bytes, static_cast<int>(source.length));
            else
                value(i) = CString(source.bytes, static_cast<int>(source.length));
        }
    };
    size_t properties = 0;
    bool first = true;
    int records = 0;
    try {
        while (reader.Next(fields)) {
            if (fields.empty())
                continue;  // blank lines hold no record
            if (first) {
                first = false;
                properties = fields.size();
                Capacity(properties, MAX_PROPERTIES, "properties", reader.RowLine());
                store.m_propertyCount = static_cast<int32_t>(properties);
                for (size_t i = 0; i < properties; ++i) {
                    store.m_properties[i].tag = 0;
                    store.m_columnWidths[i] = kImportedColumnWidth;
                    if (!options.header)
                        store.m_properties[i].name = ColumnName(i).c_str();
                }
                if (options.header) {
                    assignRow(properties, [&](size_t i) -> CString& { return store.m_properties[i].name; });
                    continue;
                }
            }
            if (fields.size() != properties)
                throw ImportError(ImportError::malformed,
                                  "a row of " + std::to_string(fields.size()) + " fields, where the " +
                                      (options.header ? "header has " : "first row has ") + std::to_string(properties),
                                  reader.RowLine(), 1);
            Capacity(static_cast<size_t>(records) + 1, MAX_RECORDS, "records", reader.RowLine());
            assignRow(properties, [&](size_t c) -> CString& { return store.m_records[records][c]; });
            store.m_recordCount = ++records;
        }
    } catch (const CsvError& e) {
        const TextPosition position = utf8 ? PositionInUtf8(text, e.Offset()) : TextPosition{e.Line(), e.Column()};
        throw ImportError(ImportError::malformed, e.what(), position.line, position.column);
    }
    return replaced;
}

// A member of an object that must be there and of the given kind.
const Json& Member(const Json& object, const char* key, Json::value_t kind, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end() || found->type() != kind)
        throw ImportError(ImportError::malformed, where + ": no \"" + key + "\" of the right kind");
    return *found;
}

// A whole number, also written with a fraction or an exponent (3.0, 1.2e2).
int32_t Int32Member(const Json& object, const char* key, int32_t absent, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        return absent;
    const auto fail = [&]() { return ImportError(ImportError::malformed, where + "." + key + ": not a 32-bit whole number"); };
    if (found->is_number_float()) {
        const double value = found->get<double>();
        if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) ||
            value != std::trunc(value))
            throw fail();
        return static_cast<int32_t>(value);
    }
    if (!found->is_number_integer() || *found < std::numeric_limits<int32_t>::min() ||
        *found > std::numeric_limits<int32_t>::max())
        throw fail();
    return found->get<int32_t>();
}

// Where the `n`th key (from 0) of a JSON text begins: the strings that a
// colon follows, in order.
size_t KeyOffset(std::string_view text, size_t n) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '"')
            continue;
        const size_t start = at;
        for (++at; at < text.size() && text[at] != '"'; ++at)
            at += text[at] == '\\';
        size_t next = at + 1;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r' || text[next] == '\n'))
            ++next;
        if (next < text.size() && text[next] == ':' && n-- == 0)
            return start;
    }
    return 0;
}

// Parses the text, refusing an object that has a key twice (the parser
// itself keeps the last, which would drop the records of the first).
Json ParseWithoutDuplicateKeys(const std::string& text) {
    std::vector<std::vector<std::string>> open;  // the keys of each object being read
    size_t keys = 0;
    return Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            open.emplace_back();
        else if (event == Json::parse_event_t::object_end)
            open.pop_back();
        else if (event == Json::parse_event_t::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            std::vector<std::string>& seen = open.back();
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                const TextPosition position = PositionInUtf8(text, KeyOffset(text, keys));
                throw ImportError(ImportError::malformed, "the key " + Json(key).dump() + " a second time in one object",
                                  position.line, position.column);
            }
            seen.push_back(key);
            ++keys;
        }
        return true;
    });
}

size_t ReadJson(const std::string& text, const TextOptions& options, CRecordStore& store) {
    Json root;
    try {
        root = ParseWithoutDuplicateKeys(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        const size_t colon = what.find(": ", what.find("column"));
        what = colon == std::string::npos ? what : what.substr(colon + 2);
        const size_t at = e.byte > 0 ? e.byte - 1 : 0;
        const TextPosition position = PositionInUtf8(text, at < text.size() ? at : text.size());
        throw ImportError(ImportError::malformed, "not JSON: " + what, position.line, position.column);
    } catch (const Json::exception& e) {
        // A number beyond what a double holds, for one.
        std::string what = e.what();
        const size_t bracket = what.find("] ");
        throw ImportError(ImportError::malformed, "not JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
    if (!root.is_object())
        throw ImportError(ImportError::malformed, "the JSON is no object of properties and records");
    const Json& properties = Member(root, "properties", Json::value_t::array, "the group");
    const Json& records = Member(root, "records", Json::value_t::array, "the group");
    Capacity(properties.size(), MAX_PROPERTIES, "properties");
    Capacity(records.size(), MAX_RECORDS, "records");
    size_t replaced = 0;
    store.m_propertyCount = static_cast<int32_t>(properties.size());
    for (size_t i = 0; i < properties.size(); ++i) {
        const std::string where = "properties[" + std::to_string(i) + "]";
        if (!properties[i].is_object())
            throw ImportError(ImportError::malformed, where + ": not an object");
        const auto& name = Member(properties[i], "name", Json::value_t::string, where).get_ref<const std::string&>();
        store.m_properties[i].name = Cp1251Value(name, options, replaced, where + ".name");
        store.m_properties[i].tag = Int32Member(properties[i], "tag", 0, where);
        store.m_columnWidths[i] = Int32Member(properties[i], "width", kImportedColumnWidth, where);
    }
    for (size_t r = 0; r < records.size(); ++r) {
        const std::string where = "records[" + std::to_string(r) + "]";
        const Json& record = records[r];
        if (!record.is_array() || record.size() != properties.size())
            throw ImportError(ImportError::malformed, where + ": not an array of " + std::to_string(properties.size()) + " values");
        for (size_t c = 0; c < record.size(); ++c) {
            if (!record[c].is_string())
                throw ImportError(ImportError::malformed, where + "[" + std::to_string(c) + "]: not a string");
            store.m_records[r][c] =
                Cp1251Value(record[c].get_ref<const std::string&>(), options, replaced,
                            where + "[" + std::to_string(c) + "]");
        }
        store.m_recordCount = static_cast<int32_t>(r + 1);
    }
    return replaced;
}

}  // namespace

void ExportGroup(const CRecordStore& store, const CString& groupName, const TextOptions& options,
                 const TextSink& sink) {
    switch (options.format) {
    case TextFormat::json:
        sink(JsonOf(store, groupName));  // UTF-8 always
        return;
    case TextFormat::csv:
        WriteCsv(store, options, sink);
        return;
    case TextFormat::html:
        break;
    }
    const bool utf8 = options.encoding == TextEncoding::utf8;
    const std::string page = HtmlOf(store, groupName, utf8 ? "utf-8" : "windows-1251");
    if (!utf8) {
        sink(page);
        return;
    }
    std::string out = options.bom ? kBom : "";
    AppendUtf8(out, page);
    sink(out);
}

std::string ExportGroup(const CRecordStore& store, const CString& groupName, const TextOptions& options) {
    std::string text;
    ExportGroup(store, groupName, options, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

size_t ImportGroup(std::string_view bytes, const TextOptions& options, CRecordStore& store) {
    store.m_propertyCount = store.m_recordCount = 0;
    const bool utf8 = options.encoding == TextEncoding::utf8;
    if (utf8 && bytes.substr(0, 3) == kBom)
        bytes.remove_prefix(3);
    if (options.format == TextFormat::csv)
        return ReadCsv(bytes, options, store);
    // Every character of the text is checked where it stands, with its line and column.
    std::string converted;
    if (ToCp1251(bytes, converted, options.replaceUnmappable).kind != TextFault::none)
        ThrowFirstFault(bytes, options);
    return ReadJson(std::string(bytes), options, store);
}
