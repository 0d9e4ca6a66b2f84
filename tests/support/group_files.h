#pragma once
// The two kinds of data files, built byte by byte with FileBytes (never with
// the program's own writer): a group file and the group list file.
#include "support/file_bytes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct GroupFileData {
    std::vector<std::pair<std::string, int32_t>> properties;  // name, tag
    std::vector<std::vector<std::string>> records;            // one value per property
    std::vector<int32_t> widths;                              // one per property

    std::string Bytes() const {
        FileBytes file;
        file.Int32(static_cast<int32_t>(properties.size()));
        for (const auto& [name, tag] : properties)
            file.Str(name).Int32(tag);
        file.Int32(static_cast<int32_t>(records.size()));
        for (const auto& record : records)
            for (const std::string& value : record)
                file.Str(value);
        for (int32_t width : widths)
            file.Int32(width);
        return file.String();
    }
};

// Value of property c in record r, for GridGroup.
using CellValue = std::function<std::string(int r, int c)>;

// "r<r>c<c>": a value that tells where it belongs.
inline std::string CellLabel(int r, int c) {
    char text[32];
    std::snprintf(text, sizeof text, "r%dc%d", r, c);
    return text;
}

// Values of 0 to 40 bytes, about a third of them Cyrillic (Windows-1251
// letters 0xC0..0xFF), from a fixed xorshift sequence: the shape of real data
// for the benchmarks. Cells must be asked for in file order.
inline CellValue MixedValues(uint32_t seed) {
    return [state = seed](int, int) mutable {
        const auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return state;
        };
        const int length = static_cast<int>(next() % 41);
        const bool cyrillic = next() % 3 == 0;
        std::string value(static_cast<size_t>(length), '\0');
        for (char& c : value)
            c = static_cast<char>(cyrillic ? 0xC0 + next() % 64 : 'a' + next() % 26);
        return value;
    };
}

// The one group generator of the tests and benchmarks: `properties`
// properties P0, P1, ... (tag 100 + i, width 60 + i) and `records` records
// with the values `value` gives (by default "r<r>c<c>").
inline GroupFileData GridGroup(int properties, int records, CellValue value = CellLabel) {
    GroupFileData group;
    char text[32];
    for (int c = 0; c < properties; ++c) {
        std::snprintf(text, sizeof text, "P%d", c);
        group.properties.emplace_back(text, 100 + c);
        group.widths.push_back(60 + c);
    }
    for (int r = 0; r < records; ++r) {
        std::vector<std::string> record;
        for (int c = 0; c < properties; ++c)
            record.push_back(value(r, c));
        group.records.push_back(std::move(record));
    }
    return group;
}

// "fileconfig.ctrl": count, open-group index, the names.
inline std::string GroupListBytes(int32_t count, int32_t index, const std::vector<std::string>& names) {
    FileBytes file;
    file.Int32(count).Int32(index);
    for (const std::string& name : names)
        file.Str(name);
    return file.String();
}
