#pragma once
// CMemFile: a file in memory, for tests, tools and benchmarks. Writing appends
// to its bytes; reading walks over bytes given at construction (not copied).
#include "framework/portable/file.h"

#include <cstddef>
#include <vector>

class CMemFile : public CFile {
public:
    CMemFile() = default;                       // empty, for writing
    CMemFile(const void* bytes, size_t size);   // for reading; the bytes must outlive the file

    bool Open(const char*, unsigned) override { return true; }
    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;
    uint64_t GetRemainingLength() override { return m_size - m_position; }
    void Close() override {}
    void Abort() noexcept override {}

    const std::vector<unsigned char>& Bytes() const noexcept { return m_written; }

private:
    const unsigned char* m_source = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    std::vector<unsigned char> m_written;
};
