// Runs the tool's CSV reader and writer for tests/tools/csv_against_python.py:
// one JSON request a line on the standard input, one JSON answer a line on
// the standard output. Text and fields travel as hex, byte for byte.
//   {"read": HEX, "delimiter": ","}   ->  {"rows": [[HEX, ...], ...]} or {"error": WHAT, "line": L, "column": C}
//   {"write": [[HEX, ...], ...], "delimiter": ","}  ->  {"text": HEX}
//   {"import": HEX}  ->  {"rows": [[HEX, ...], ...]} (header first, code page 1251) or {"error": WHAT}:
//                        a file imported as the tool imports it with no options
#include "formats/csv.h"
#include "formats/text_guess.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

std::string Bytes(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

nlohmann::json Imported(const std::string& bytes) {
    PreparedText prepared;
    auto store = std::make_unique<CRecordStore>();
    try {
        PrepareText(bytes, {.delimiter = 0}, EncodingAsked::guess, prepared);
        ReadPrepared(prepared, store->Table(), store->m_columnWidths);
    } catch (const TextError& e) {
        return {{"error", e.what()}};
    }
    const auto view = [](const CString& text) { return Hex({text.GetString(), static_cast<size_t>(text.GetLength())}); };
    nlohmann::json rows = nlohmann::json::array(), header = nlohmann::json::array();
    for (int i = 0; i < store->m_propertyCount; ++i)
        header.push_back(view(store->m_properties[i].name));
    rows.push_back(header);
    for (int r = 0; r < store->m_recordCount; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int i = 0; i < store->m_propertyCount; ++i)
            row.push_back(view(store->m_records[r][i]));
        rows.push_back(row);
    }
    const TextGuess& guess = prepared.guess;
    return {{"rows", rows},
            {"encoding", static_cast<int>(guess.encoding)},
            {"delimiter", std::string(1, guess.delimiter)},
            {"delimiter from", static_cast<int>(guess.delimiterFrom)}};
}

nlohmann::json Answer(const nlohmann::json& request) {
    if (request.contains("import"))
        return Imported(Bytes(request.at("import").get<std::string>()));
    const char delimiter = request.at("delimiter").get<std::string>().at(0);
    if (request.contains("write")) {
        std::string text;
        CsvWriter writer([&text](std::string_view piece) { text.append(piece); }, delimiter);
        for (const auto& row : request.at("write")) {
            std::vector<std::string> fields;
            for (const auto& field : row)
                fields.push_back(Bytes(field.get<std::string>()));
            writer.Row(fields.size(), [&](size_t i) { return std::string_view(fields[i]); });
        }
        writer.Finish();
        return {{"text", Hex(text)}};
    }
    std::string text = Bytes(request.at("read").get<std::string>());
    CsvReader reader(text.data(), text.size(), delimiter);
    nlohmann::json rows = nlohmann::json::array();
    std::vector<std::string_view> fields;
    try {
        while (reader.Next(fields)) {
            nlohmann::json row = nlohmann::json::array();
            for (const std::string_view field : fields)
                row.push_back(Hex(field));
            rows.push_back(row);
        }
    } catch (const CsvError& e) {
        return {{"error", e.what()}, {"line", e.Line()}, {"column", e.Column()}};
    }
    return {{"rows", rows}};
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << Answer(nlohmann::json::parse(line)).dump() << '\n';
    return 0;
}
