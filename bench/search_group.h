#pragma once
// A full group for the search benchmarks: 5000 records x 30 properties of
// names, towns and numbers in Russian and Latin letters (code page 1251), 0
// to 40 bytes each, the same every run; and a search text that none holds.
#include "core/record_store.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Surnames are the longest cells of the kind; this one is in no cell.
inline const std::string kAbsentText = "\xD1\xE8\xE4\xEE\xF0\xE5\xED\xEA\xEE";  // "Сидоренко"

// The values of record r at [r * MAX_PROPERTIES + p].
inline std::vector<std::string> SearchGroupValues() {
    // Syllables in code page 1251 (Cyrillic) and Latin; 'с' and 'С' start many.
    static const char* const kSyllables[] = {
        "\xF1\xE8",  // си
        "\xD1\xE5",  // Се
        "\xE4\xEE",  // до
        "\xF0\xEE",  // ро
        "\xE2",      // в
        "\xED\xEA",  // нк
        "\xC0\xED",  // Ан
        "\xEC\xE0",  // ма
        "\xB8",      // ё
        "ko", "St", "an", "ov", "er", "-", " ", "7", "12",
    };
    constexpr uint32_t kCount = sizeof kSyllables / sizeof kSyllables[0];
    std::vector<std::string> values;
    values.reserve(size_t{MAX_RECORDS} * MAX_PROPERTIES);
    std::minstd_rand random(20240601);  // fully specified: the same values everywhere
    for (int cell = 0; cell < MAX_RECORDS * MAX_PROPERTIES; ++cell) {
        const size_t length = random() % 41;
        std::string value;
        while (value.size() < length)
            value += kSyllables[random() % kCount];
        value.resize(length);
        values.push_back(std::move(value));
    }
    return values;
}

// The floor of a search: every cell in use looked at for the text, its bytes
// compared as they are (no case folding). The first row that holds it, or -1.
inline int PlainScan(const CRecordStore& store, const char* text) {
    for (int r = 0; r < store.m_recordCount; ++r)
        for (int p = 0; p < store.m_propertyCount; ++p)
            if (std::strstr(store.m_records[r][p].GetString(), text))
                return r;
    return -1;
}
