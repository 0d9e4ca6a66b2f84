#pragma once
// The two kinds of data files, built byte by byte with FileBytes (never with
// the program's own writer): a group file and the group list file.
#include "support/file_bytes.h"

#include <cstdint>
#include <cstdio>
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

// The one group generator of the tests: `properties` properties P0, P1, ...
// (tag 100 + i, width 60 + i) and `records` records whose value of property c
// in record r is "r<r>c<c>".
inline GroupFileData GridGroup(int properties, int records) {
    GroupFileData group;
    char text[32];
    for (int c = 0; c < properties; ++c) {
        std::snprintf(text, sizeof text, "P%d", c);
        group.properties.emplace_back(text, 100 + c);
        group.widths.push_back(60 + c);
    }
    for (int r = 0; r < records; ++r) {
        std::vector<std::string> record;
        for (int c = 0; c < properties; ++c) {
            std::snprintf(text, sizeof text, "r%dc%d", r, c);
            record.emplace_back(text);
        }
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
