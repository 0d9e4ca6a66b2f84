#pragma once
// Builds file contents byte by byte, independently of the program's own
// writer, so that a fault in the writer cannot hide itself in a test.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class FileBytes {
public:
    FileBytes& Int32(int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<uint8_t>(v >> shift));
        return *this;
    }
    FileBytes& Raw(std::initializer_list<int> bytes) {
        for (int b : bytes)
            m_bytes.push_back(static_cast<uint8_t>(b));
        return *this;
    }
    FileBytes& Raw(const std::string& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A narrow string with the shortest prefix the format allows.
    FileBytes& Str(const std::string& text) { return Length(text.size()).Raw(text); }
    // A wide string: the marker FF FE FF, the shortest prefix, UTF-16LE units.
    FileBytes& Wide(const std::u16string& text) {
        Raw({0xFF, 0xFE, 0xFF}).Length(text.size());
        for (char16_t unit : text)
            Raw({unit & 0xFF, unit >> 8});
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::string String() const { return std::string(m_bytes.begin(), m_bytes.end()); }
    size_t Size() const { return m_bytes.size(); }

private:
    FileBytes& Length(uint64_t n) {
        if (n < 0xFF)
            return Raw({static_cast<int>(n)});
        if (n < 0xFFFE)
            return Raw({0xFF, static_cast<int>(n & 0xFF), static_cast<int>(n >> 8)});
        return Raw({0xFF, 0xFF, 0xFF}).Int32(static_cast<int32_t>(static_cast<uint32_t>(n)));
    }

    std::vector<uint8_t> m_bytes;
};
