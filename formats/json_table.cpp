// A table as JSON and back: the group's own shape, which carries everything
// a group file holds, and (read only) an array of objects, as most programs
// write a table.
#include "formats/table_formats.h"

#include "formats/text_encoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const CString& text) { return Utf8Of({text.GetString(), static_cast<size_t>(text.GetLength())}); }

[[noreturn]] void ThrowShape(const std::string& what) {
    throw TextError(TextError::malformed, TextError::Fault::shape, what);
}

// A member of an object that must be there and of the given kind.
const Json& Member(const Json& object, const char* key, Json::value_t kind, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end() || found->type() != kind)
        ThrowShape(where + ": no \"" + key + "\" of the right kind");
    return *found;
}

// A whole number, also written with a fraction or an exponent (3.0, 1.2e2).
int32_t Int32Member(const Json& object, const char* key, int32_t absent, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        return absent;
    const auto fail = [&] { ThrowShape(where + "." + key + ": not a 32-bit whole number"); };
    if (found->is_number_float()) {
        const double value = found->get<double>();
        if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) ||
            value != std::trunc(value))
            fail();
        return static_cast<int32_t>(value);
    }
    if (!found->is_number_integer() || *found < std::numeric_limits<int32_t>::min() ||
        *found > std::numeric_limits<int32_t>::max())
        fail();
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

// The parser's complaint in the program's own words: where the text ends too
// soon, or the character it could not take.
TextError SyntaxError(std::string_view text, size_t byte) {
    const size_t at = byte > 0 ? byte - 1 : 0;
    const TextPosition position = PositionInUtf8(text, at < text.size() ? at : text.size());
    std::string what = "not JSON: ";
    if (at >= text.size())
        what += "the text ends inside a value";
    else if (static_cast<unsigned char>(text[at]) < 0x20)
        what += "a control character where a value or a delimiter should be";
    else
        what.append("unexpected \"").append(1, text[at]).append("\"");
    return TextError(TextError::malformed, TextError::Fault::notJson, what, position.line, position.column);
}

// Parses the text, refusing an object that has a key twice (the parser
// itself keeps the last, which would drop the records of the first).
Json Parse(std::string_view text) {
    std::vector<std::vector<std::string>> open;  // the keys of each object being read
    size_t keys = 0;
    const auto refuseTwice = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            open.emplace_back();
        else if (event == Json::parse_event_t::object_end)
            open.pop_back();
        else if (event == Json::parse_event_t::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            std::vector<std::string>& seen = open.back();
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                const TextPosition position = PositionInUtf8(text, KeyOffset(text, keys));
                throw TextError(TextError::malformed, TextError::Fault::duplicateKey,
                                "the key " + Json(key).dump() + " a second time in one object", position.line,
                                position.column);
            }
            seen.push_back(key);
            ++keys;
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), refuseTwice);
    } catch (const Json::parse_error& e) {
        throw SyntaxError(text, e.byte);
    } catch (const Json::exception&) {
        // A number beyond what a double holds, for one.
        throw TextError(TextError::malformed, TextError::Fault::notJson, "not JSON: a value beyond what can be read");
    }
}

// The group's own shape: {"properties": [...], "records": [[...], ...]}.
size_t ReadGroupShape(const Json& root, const ReadOptions& options, const PropertyTable& table, int32_t* widths) {
    const Json& properties = Member(root, "properties", Json::value_t::array, "the group");
    const Json& records = Member(root, "records", Json::value_t::array, "the group");
    CheckCapacity(properties.size(), MAX_PROPERTIES, "properties");
    CheckCapacity(records.size(), MAX_RECORDS, "records");
    size_t replaced = 0;
    *table.propertyCount = static_cast<int32_t>(properties.size());
    for (size_t i = 0; i < properties.size(); ++i) {
        const std::string where = "properties[" + std::to_string(i) + "]";
        if (!properties[i].is_object())
            ThrowShape(where + ": not an object");
        const auto& name = Member(properties[i], "name", Json::value_t::string, where).get_ref<const std::string&>();
        table.properties[i].name = Cp1251Value(name, options, replaced, where + ".name");
        table.properties[i].tag = Int32Member(properties[i], "tag", 0, where);
        widths[i] = Int32Member(properties[i], "width", kImportedColumnWidth, where);
    }
    for (size_t r = 0; r < records.size(); ++r) {
        const std::string where = "records[" + std::to_string(r) + "]";
        const Json& record = records[r];
        if (!record.is_array() || record.size() != properties.size())
            ThrowShape(where + ": not an array of " + std::to_string(properties.size()) + " values");
        for (size_t c = 0; c < record.size(); ++c) {
            if (!record[c].is_string())
                ThrowShape(where + "[" + std::to_string(c) + "]: not a string");
            table.records[r][c] = Cp1251Value(record[c].get_ref<const std::string&>(), options, replaced,
                                              where + "[" + std::to_string(c) + "]");
        }
        *table.recordCount = static_cast<int32_t>(r + 1);
    }
    return replaced;
}

// A value of a record given as an object: text as it is, a number or a truth
// value as JSON writes it, null empty.
std::string ValueText(const Json& value, const std::string& where) {
    if (value.is_string())
        return value.get_ref<const std::string&>();
    if (value.is_null())
        return "";
    if (value.is_array() || value.is_object())
        ThrowShape(where + ": a list or an object, where a value should be");
    return value.dump();
}

// An array of records as objects: the keys of the first are the properties,
// in its order; a later object may leave a key out (an empty value) but not
// bring one of its own.
size_t ReadObjectArray(const Json& root, const ReadOptions& options, const PropertyTable& table, int32_t* widths) {
    CheckCapacity(root.size(), MAX_RECORDS, "records");
    std::vector<std::string> keys;
    if (!root.empty() && root[0].is_object())
        for (const auto& [key, value] : root[0].items())
            keys.push_back(key);
    CheckCapacity(keys.size(), MAX_PROPERTIES, "properties");
    size_t replaced = 0;
    *table.propertyCount = static_cast<int32_t>(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        table.properties[i] = {Cp1251Value(keys[i], options, replaced, "the key " + Json(keys[i]).dump()), 0};
        widths[i] = kImportedColumnWidth;
    }
    for (size_t r = 0; r < root.size(); ++r) {
        const std::string where = std::string(1, '[').append(std::to_string(r)).append(1, ']');
        if (!root[r].is_object())
            ThrowShape(where + ": not an object of a record's values");
        for (const auto& [key, value] : root[r].items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                ThrowShape(where + ": the key " + Json(key).dump() + ", which the first record does not have");
        for (size_t c = 0; c < keys.size(); ++c) {
            const auto found = root[r].find(keys[c]);
            const std::string at = where + "." + keys[c];
            table.records[r][c] =
                found == root[r].end() ? CString() : Cp1251Value(ValueText(*found, at), options, replaced, at);
        }
        *table.recordCount = static_cast<int32_t>(r + 1);
    }
    return replaced;
}

}  // namespace

std::string JsonTable(const TableRows& rows, const CString& title) {
    const PropertyTable& table = rows.table;
    std::string json = "{\n  \"group\": " + Json(Utf8(title)).dump() + ",\n  \"properties\": [";
    for (int i = 0; i < table.PropertyCount(); ++i) {
        Json property;
        property["name"] = Utf8(table.properties[i].name);
        property["tag"] = table.properties[i].tag;
        property["width"] = rows.widths ? rows.widths[i] : kImportedColumnWidth;
        json.append(i ? ",\n    " : "\n    ").append(property.dump());
    }
    json.append(table.PropertyCount() ? "\n  ],\n  \"records\": [" : "],\n  \"records\": [");
    bool first = true;
    for (const int r : rows.rows) {
        Json record = Json::array();
        for (int c = 0; c < table.PropertyCount(); ++c)
            record.push_back(Utf8(table.records[r][c]));
        json.append(first ? "\n    " : ",\n    ").append(record.dump());
        first = false;
    }
    json.append(rows.rows.empty() ? "]\n}\n" : "\n  ]\n}\n");
    return json;
}

size_t ReadJsonTable(std::string_view utf8, const ReadOptions& options, const PropertyTable& table, int32_t* widths) {
    *table.propertyCount = *table.recordCount = 0;
    const Json root = Parse(utf8);
    if (root.is_object())
        return ReadGroupShape(root, options, table, widths);
    if (root.is_array())
        return ReadObjectArray(root, options, table, widths);
    ThrowShape("the JSON is neither a group (an object of properties and records) nor an array of records");
}
