#pragma once
// CArchive: the program's one file encoding, buffered in blocks of 4096 bytes.
// int32 is four little-endian bytes; a string is a length prefix and its bytes
// (see archive.cpp for the prefixes). Reads past the end raise
// CArchiveException(endOfFile); a length that cannot be stored raises
// CArchiveException(genericException) before anything is allocated.
//
// Only Close writes out what is buffered. A flush that failed is reported once
// and never tried again, and an archive destroyed without Close (because an
// exception is passing) drops its buffer.
#include "framework/portable/cstring.h"

#include <cstdint>
#include <memory>

class CFile;

class CArchive {
public:
    enum Mode : unsigned { store = 0, load = 1 };
    static constexpr unsigned kBufferSize = 4096;

    CArchive(CFile* file, unsigned mode, unsigned bufferSize = kBufferSize);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    bool IsStoring() const noexcept { return m_storing; }
    bool IsLoading() const noexcept { return !m_storing; }

    CArchive& operator<<(int32_t value);
    CArchive& operator<<(const CString& text);  // always a narrow string
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(CString& text);       // narrow or wide
    // Reads `count` strings into texts[0] to texts[count - 1] in turn: the
    // same reads, values and errors as that many >>, each value assigned as
    // soon as it is read, in one call.
    void ReadStrings(CString* texts, size_t count);

    // The offset in the file of the next byte to read or write: after a read
    // that failed, where the value it could not read begins or ends.
    uint64_t GetPosition() const noexcept { return m_bufferStart + m_position; }
    // Loading: whether every byte of the file has been read.
    bool IsAtEnd();

    // Writes out the buffer (storing); throws what the file throws.
    void Flush();
    // Flush when storing, unless a flush has failed before; then no more use.
    void Close();

private:
    void WriteBytes(const void* bytes, size_t count);
    void ReadBytes(void* bytes, size_t count);
    // Throws endOfFile unless `count` more bytes can still be read.
    void RequireAvailable(uint64_t count);
    // Any string, read through the buffer's reads.
    void ReadString(CString& text);
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();

    CFile* m_pFile;
    bool m_storing;
    bool m_failed = false;
    bool m_closed = false;
    unsigned m_bufferSize;
    std::unique_ptr<uint8_t[]> m_buffer;  // m_bufferSize bytes, and padding for copies in whole blocks
    size_t m_position = 0;  // next byte to read or write
    size_t m_end = 0;       // loading: bytes of the buffer that hold file data
    uint64_t m_bufferStart = 0;  // the file offset of the buffer's first byte
};
