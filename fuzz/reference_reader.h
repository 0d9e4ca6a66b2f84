#pragma once
// A second reading of the archive encoding, written from the file format
// alone and sharing no code with CArchive, so that the fuzz targets hold the
// archive's reader against it (a fault made alike in the archive's reader and
// writer passes a round trip, but not this). It reads from memory, one value
// at a time, and says how it stopped: as CArchive must, at the end of the data
// (endOfFile) or at a length that cannot be stored (genericException).
#include "framework/portable/exceptions.h"
#include "framework/portable/wide_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ReferenceReader {
public:
    ReferenceReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // CArchiveException::none while every value so far was read whole.
    int Failure() const { return m_failure; }

    bool Int32(int32_t& value) {
        uint64_t v = 0;
        if (!Unsigned(4, v))
            return false;
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }

    // A narrow value is its bytes up to the first zero byte; a wide one its
    // UTF-16 units up to the first zero unit, converted to the ANSI code page.
    bool String(std::string& value) {
        uint64_t length = 0, word = 0;
        bool wide = false;
        if (!Unsigned(1, length))
            return false;
        if (length == 0xFF) {
            if (!Unsigned(2, word))
                return false;
            if (word == 0xFFFE) {
                wide = true;
                if (!Unsigned(1, length))
                    return false;
                if (length == 0xFF && !Unsigned(2, word))
                    return false;
            }
        }
        if (length == 0xFF) {
            length = word;
            if (word == 0xFFFF) {
                if (!Unsigned(4, length))
                    return false;
                if (length == 0xFFFFFFFF && !Unsigned(8, length))
                    return false;
            }
        }
        if (length > 0x7FFFFFFF)
            return Fail(CArchiveException::genericException);
        const uint64_t bytes = wide ? 2 * length : length;
        if (bytes > m_size - m_at)
            return Fail(CArchiveException::endOfFile);
        const uint8_t* text = m_data + m_at;
        m_at += bytes;
        if (!wide) {
            size_t used = 0;
            while (used < length && text[used] != 0)
                ++used;
            value.assign(reinterpret_cast<const char*>(text), used);
            return true;
        }
        std::vector<char16_t> units;
        for (uint64_t i = 0; i < length; ++i) {
            const auto unit = static_cast<char16_t>(text[2 * i] | text[2 * i + 1] << 8);
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        const CString converted = WideToAnsi(units.data(), static_cast<int>(units.size()));
        value.assign(converted.GetString(), static_cast<size_t>(converted.GetLength()));
        return true;
    }

    // What a reader does with a count that the store cannot hold.
    bool Refuse() { return Fail(CArchiveException::genericException); }

private:
    // `count` bytes as a little-endian number.
    bool Unsigned(size_t count, uint64_t& value) {
        if (count > m_size - m_at)
            return Fail(CArchiveException::endOfFile);
        value = 0;
        for (size_t i = 0; i < count; ++i)
            value |= static_cast<uint64_t>(m_data[m_at + i]) << (8 * i);
        m_at += count;
        return true;
    }
    bool Fail(int cause) {
        m_failure = cause;
        return false;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    int m_failure = CArchiveException::none;
};
