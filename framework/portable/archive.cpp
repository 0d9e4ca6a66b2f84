#include "framework/portable/archive.h"

#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "framework/portable/wide_text.h"

#include <cstring>
#include <vector>

// String length prefixes. A narrow string of n bytes is written as
//   n < 255:                 one byte n
//   n < 0xFFFE:              FF, then n as 16 bits
//   n < 0xFFFFFFFF:          FF, FF FF, then n as 32 bits
//   otherwise:               FF, FF FF, FF FF FF FF, then n as 64 bits
// The 16-bit values FFFE and FFFF are never lengths: FFFF announces a longer
// length and FFFE marks a wide string (UTF-16), whose own prefix follows.

namespace {

// Short strings are read in place, copied and searched for a zero byte in
// whole blocks (WholeBlocks): the buffer's padding lets them be read up to
// two blocks past its end. Keeps `ratio codec-read`: 12.6x against 34.3x
// with exact copies and a byte search (load average 5-9, the same run).
constexpr size_t kBufferPadding = 2 * WholeBlocks::kSize;

// Texts as the archive stores short ones: a length byte below 255, then that
// many bytes, the text being those before the first zero byte among them.
// Assigns texts[0], texts[1], ... in turn from the short texts that lie
// wholly in bytes[at] to bytes[end - 1], and moves `at` past each; stops at a
// length byte of 255 (another kind of prefix) or at a text that goes past
// `end`. Returns how many were assigned; if a text cannot have the memory it
// needs, throws as CString does, `at` on that text's length byte. The texts
// are found a batch at a time and assigned in one call a batch.
size_t ReadShortTexts(CString* texts, size_t count, const unsigned char* bytes, size_t& at, size_t end) {
    constexpr size_t kBatch = 64;
    CString::BlockPiece pieces[kBatch];
    size_t starts[kBatch];
    size_t position = at, read = 0;
    for (bool more = true; more && read < count;) {
        size_t found = 0;
        for (; found < kBatch && read + found < count && position < end; ++found) {
            const unsigned char* in = bytes + position;
            const size_t n = in[0];
            if (n == 0xFF || n >= end - position)
                break;
            starts[found] = position;
            pieces[found] = {reinterpret_cast<const char*>(in + 1), static_cast<int>(WholeBlocks::ZeroEnd(in + 1, n))};
            position += n + 1;
        }
        more = found == kBatch;
        size_t done = 0;
        try {
            CString::AssignEachBlocks(texts + read, pieces, found, done);
        } catch (...) {
            at = starts[done];
            throw;
        }
        read += found;
        at = position;
    }
    return read;
}

}  // namespace

CArchive::CArchive(CFile* file, unsigned mode, unsigned bufferSize)
    : m_pFile(file), m_storing(mode == store), m_bufferSize(bufferSize ? bufferSize : kBufferSize),
      m_buffer(new uint8_t[m_bufferSize + kBufferPadding]()) {}

CArchive::~CArchive() = default;

void CArchive::Flush() {
    if (!m_storing || m_failed || m_position == 0)
        return;
    m_failed = true;  // stays set if the file throws
    m_pFile->Write(m_buffer.get(), static_cast<unsigned>(m_position));
    m_failed = false;
    m_bufferStart += m_position;
    m_position = 0;
}

void CArchive::Close() {
    if (m_closed)
        return;
    m_closed = true;
    Flush();
}

void CArchive::WriteBytes(const void* bytes, size_t count) {
    if (m_failed)
        throw CArchiveException(CArchiveException::genericException);
    const auto* from = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        if (m_position == m_bufferSize)
            Flush();
        const size_t room = m_bufferSize - m_position;
        const size_t part = count < room ? count : room;
        std::memcpy(m_buffer.get() + m_position, from, part);
        m_position += part;
        from += part;
        count -= part;
    }
}

void CArchive::ReadBytes(void* bytes, size_t count) {
    auto* to = static_cast<uint8_t*>(bytes);
    while (count > 0) {
        if (m_position == m_end) {
            m_bufferStart += m_end;
            m_position = 0;
            m_end = m_pFile->Read(m_buffer.get(), m_bufferSize);
            if (m_end == 0)
                throw CArchiveException(CArchiveException::endOfFile);
        }
        const size_t ready = m_end - m_position;
        const size_t part = count < ready ? count : ready;
        std::memcpy(to, m_buffer.get() + m_position, part);
        m_position += part;
        to += part;
        count -= part;
    }
}

bool CArchive::IsAtEnd() { return m_position == m_end && m_pFile->GetRemainingLength() == 0; }

void CArchive::RequireAvailable(uint64_t count) {
    const uint64_t buffered = m_end - m_position;
    if (count > buffered && count - buffered > m_pFile->GetRemainingLength())
        throw CArchiveException(CArchiveException::endOfFile);
}

uint8_t CArchive::ReadByte() {
    uint8_t b[1];
    ReadBytes(b, 1);
    return b[0];
}

uint16_t CArchive::ReadWord() {
    uint8_t b[2];
    ReadBytes(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t CArchive::ReadDword() {
    uint8_t b[4];
    if (m_end - m_position >= 4) {
        std::memcpy(b, m_buffer.get() + m_position, 4);
        m_position += 4;
    } else {
        ReadBytes(b, 4);
    }
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

CArchive& CArchive::operator<<(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    if (!m_failed && m_bufferSize - m_position >= 4) {
        std::memcpy(m_buffer.get() + m_position, b, 4);
        m_position += 4;
        return *this;
    }
    WriteBytes(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(const CString& text) {
    const auto n = static_cast<uint32_t>(text.GetLength());  // a CString never exceeds 2^31 - 1 bytes
    // A short string that fits in the room left goes straight into the buffer:
    // the same bytes, and the same flushes, as the general path below.
    if (n < 0xFF && !m_failed && m_bufferSize - m_position > n) {
        uint8_t* out = m_buffer.get() + m_position;
        out[0] = static_cast<uint8_t>(n);
        // In whole blocks: keeps `ratio codec-write`, 7.9x against 25.6x with an
        // exact copy (load average 5-9, the same run).
        WholeBlocks::Copy(out + 1, text.GetString(), n);
        m_position += n + 1;
        return *this;
    }
    uint8_t prefix[7];
    size_t size;
    if (n < 0xFF) {
        prefix[0] = static_cast<uint8_t>(n);
        size = 1;
    } else if (n < 0xFFFE) {
        prefix[0] = 0xFF;
        prefix[1] = static_cast<uint8_t>(n);
        prefix[2] = static_cast<uint8_t>(n >> 8);
        size = 3;
    } else {
        prefix[0] = prefix[1] = prefix[2] = 0xFF;
        prefix[3] = static_cast<uint8_t>(n);
        prefix[4] = static_cast<uint8_t>(n >> 8);
        prefix[5] = static_cast<uint8_t>(n >> 16);
        prefix[6] = static_cast<uint8_t>(n >> 24);
        size = 7;
    }
    WriteBytes(prefix, size);
    WriteBytes(text.GetString(), n);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& value) {
    value = static_cast<int32_t>(ReadDword());
    return *this;
}

// A short narrow string that lies wholly in the buffer is taken from there
// in place: its length needs no check against the file, and nothing is read.
CArchive& CArchive::operator>>(CString& text) {
    if (ReadShortTexts(&text, 1, m_buffer.get(), m_position, m_end) == 0)
        ReadString(text);
    return *this;
}

// A group's values: the short ones that lie in the buffer a run at a time,
// in one call, so that a value costs no call of its own; any other as >>
// reads it, at the moment >> would read it.
void CArchive::ReadStrings(CString* texts, size_t count) {
    while (count > 0) {
        const size_t done = ReadShortTexts(texts, count, m_buffer.get(), m_position, m_end);
        if (done == count)
            return;
        ReadString(texts[done]);
        texts += done + 1;
        count -= done + 1;
    }
}

void CArchive::ReadString(CString& text) {
    bool wide = false;
    uint64_t length = ReadByte();
    if (length == 0xFF) {
        uint32_t word = ReadWord();
        if (word == 0xFFFE) {
            wide = true;
            length = ReadByte();
            word = length == 0xFF ? ReadWord() : 0;
        }
        if (length == 0xFF) {
            length = word;
            if (word == 0xFFFF) {
                length = ReadDword();
                if (length == 0xFFFFFFFF) {
                    uint64_t quad = ReadDword();
                    quad |= static_cast<uint64_t>(ReadDword()) << 32;
                    if (quad > 0x7FFFFFFF)
                        throw CArchiveException(CArchiveException::genericException);
                    length = quad;
                }
            }
        }
    }
    const uint64_t bytes = wide ? length * 2 : length;
    if (bytes > 0xFFFFFFFF || length > 0x7FFFFFFF)  // a wide length whose byte count wraps, or too long to hold
        throw CArchiveException(CArchiveException::genericException);
    RequireAvailable(bytes);
    if (!wide) {
        CString value;
        if (length > 0) {
            char* out = value.GetBuffer(static_cast<int>(length));
            ReadBytes(out, length);
            value.ReleaseBuffer(static_cast<int>(strnlen(out, length)));  // a zero byte ends the value
        }
        text = value;
        return;
    }
    std::vector<char16_t> units(length);
    if (length > 0)
        ReadBytes(units.data(), bytes);
    int used = 0;
    while (used < static_cast<int>(length) && units[used] != 0)  // UTF-16LE in memory on every target we build
        ++used;
    text = WideToAnsi(units.data(), used);
}
