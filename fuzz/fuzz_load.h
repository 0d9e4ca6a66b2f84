#pragma once
// What both fuzz targets do with an input: read it through a loading archive
// over memory, and write what was read back through a storing one.
#include "framework/portable/archive.h"
#include "framework/portable/cstring.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/mem_file.h"

#include <cstddef>
#include <cstring>
#include <string>

// Runs `read` on an archive over the bytes; the cause of the archive error it
// raised, CArchiveException::none when it read without one. Any other
// exception is a fault and passes on to the fuzzer.
template <class Read>
int ArchiveFailureOf(const void* bytes, size_t size, Read&& read) {
    CMemFile file(bytes, size);
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// Whether `write` on a storing archive, closed, leaves exactly `expected` in the file.
template <class Write>
bool WritesExactly(const std::string& expected, Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Bytes().size() == expected.size() &&
           std::memcmp(file.Bytes().data(), expected.data(), expected.size()) == 0;
}

inline bool SameText(const CString& a, const std::string& b) {
    return static_cast<size_t>(a.GetLength()) == b.size() && std::memcmp(a.GetString(), b.data(), b.size()) == 0;
}
