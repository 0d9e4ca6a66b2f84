#include "framework/portable/archive.h"

#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "framework/portable/wide_text.h"

#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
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

// Short strings are copied, and searched for a zero byte, in whole blocks of
// CString::kBlock bytes: a fixed-size copy costs a fraction of one whose
// length changes from string to string. Both the archive's buffer (by its
// padding) and every CString (by its blocks) can be read, and written where
// they are the target, in whole blocks up to the one that holds the terminator.
// A value shorter than two blocks (nearly every one) is searched in two blocks
// at once, whatever its length: a branch on lengths that differ from value to
// value is mispredicted often enough to cost more than the second block.
constexpr size_t kBlock = CString::kBlock;
constexpr size_t kBufferPadding = 2 * kBlock;

// One bit per byte of a block, set for the first zero byte and perhaps for
// bytes after it (never before): without a branch that depends on the bytes.
uint64_t ZeroBits(const uint8_t* block) {
    static_assert(std::endian::native == std::endian::little && kBlock == 32);
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const auto low = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), zero)));
    const auto high = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16)), zero)));
    return low | high << 16;
#else
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    constexpr uint64_t kGather = 0x0102040810204080ull;  // bit 8k of a word to bit 56 + k
    uint64_t words[4];
    std::memcpy(words, block, kBlock);
    uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const uint64_t flags = (words[i] - kOnes) & ~words[i] & kHighs;  // exact up to the first zero
        bits |= ((flags >> 7) * kGather >> 56) << (8 * i);
    }
    return bits;
#endif
}

// The index of the first zero byte among the first `count` bytes, or `count`.
size_t ZeroEnd(const uint8_t* bytes, size_t count) {
    if (count < 2 * kBlock)
        return static_cast<size_t>(
            std::countr_zero(ZeroBits(bytes) | ZeroBits(bytes + kBlock) << kBlock | uint64_t{1} << count));
    for (size_t at = 0;; at += kBlock) {
        const size_t rest = count - at, limit = rest < kBlock ? rest : kBlock;
        const auto first = static_cast<size_t>(std::countr_zero(ZeroBits(bytes + at) | uint64_t{1} << limit));
        if (rest <= kBlock || first < limit)
            return at + first;
    }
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
        CString::CopyBlocks(out + 1, text.GetString(), n);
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
[[gnu::always_inline]] inline bool CArchive::ReadBufferedString(CString& text) {
    if (m_position >= m_end)
        return false;
    const uint8_t* in = m_buffer.get() + m_position;
    const size_t n = in[0];
    if (n == 0xFF || n >= m_end - m_position)
        return false;
    const size_t length = ZeroEnd(in + 1, n);  // a zero byte ends the value
    text.AssignBlocks(reinterpret_cast<const char*>(in + 1), static_cast<int>(length));
    m_position += n + 1;
    return true;
}

CArchive& CArchive::operator>>(CString& text) {
    if (!ReadBufferedString(text))
        ReadString(text);
    return *this;
}

// A group's values, a run at a time: first where each of the short ones that
// lie in the buffer begins and ends, then their texts in one call
// (CString::AssignEachBlocks), so that a value costs no call of its own. A
// value that is not short, not wholly buffered, or needs memory beyond the
// slots at hand is read as >> reads it, at the moment >> would read it.
void CArchive::ReadStrings(CString* texts, size_t count) {
    constexpr size_t kRun = 32;
    CString::Piece pieces[kRun];
    size_t ends[kRun];  // the read position after each piece
    while (count > 0) {
        const uint8_t* const buffer = m_buffer.get();
        const size_t limit = count < kRun ? count : kRun;
        size_t found = 0, position = m_position;
        while (found < limit && position < m_end) {
            const uint8_t* in = buffer + position;
            const size_t n = in[0];
            if (n == 0xFF || n >= m_end - position)
                break;
            pieces[found] = {reinterpret_cast<const char*>(in + 1), static_cast<int>(ZeroEnd(in + 1, n))};
            position += n + 1;
            ends[found++] = position;
        }
        size_t done = CString::AssignEachBlocks(texts, pieces, found);
        if (done > 0)
            m_position = ends[done - 1];
        if (done < found) {
            texts[done].AssignBlocks(pieces[done].bytes, pieces[done].length);
            m_position = ends[done++];
        } else if (found == 0) {
            ReadString(texts[0]);
            done = 1;
        }
        texts += done;
        count -= done;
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
