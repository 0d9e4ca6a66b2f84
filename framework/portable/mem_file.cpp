/*
 * Reading and writing do not meet: reads advance a position through the borrowed bytes, while
 * writes grow a separate vector.
 */
#include "framework/portable/mem_file.h"

#include <cstring>

CMemFile::CMemFile(const void* bytes, size_t size)
    : m_source(static_cast<const unsigned char*>(bytes)), m_size(size) {}

unsigned CMemFile::Read(void* buffer, unsigned count) {
    const size_t left = m_size - m_position;
    // With 10 bytes and the position at 8, asking for 4 yields 2, then 0 at the end.
    const unsigned done = left < count ? static_cast<unsigned>(left) : count;
    if (done > 0)
        std::memcpy(buffer, m_source + m_position, done);
    m_position += done;
    return done;
}

void CMemFile::Write(const void* buffer, unsigned count) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    m_written.insert(m_written.end(), bytes, bytes + count);
}
