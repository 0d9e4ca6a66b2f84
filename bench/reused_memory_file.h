#pragma once
// A write target for the benchmarks: memory reserved once and reused, as a
// floor's memcpy target is, so that growing a vector does not count as the
// code's time.
#include "framework/portable/mem_file.h"

#include <cstring>
#include <vector>

class ReusedMemoryFile : public CMemFile {
public:
    void Rewind() { m_used = 0; }
    void Write(const void* buffer, unsigned count) override {
        if (m_bytes.size() < m_used + count)
            m_bytes.resize(m_used + count);
        std::memcpy(m_bytes.data() + m_used, buffer, count);
        m_used += count;
    }
    const unsigned char* Data() const { return m_bytes.data(); }
    size_t Used() const { return m_used; }

private:
    std::vector<unsigned char> m_bytes;
    size_t m_used = 0;
};
