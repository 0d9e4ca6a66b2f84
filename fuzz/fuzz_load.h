#pragma once
// What both fuzz targets do with an input: read it through a loading archive
// over memory, where any CException is a refusal, not a fault.
#include "framework/archive.h"
#include "framework/cstring.h"
#include "framework/exceptions.h"
#include "framework/mem_file.h"

#include <cstddef>
#include <cstring>

// Runs `read` on an archive over the bytes; false when it raised a CException.
template <class Read>
bool LoadsWithoutError(const void* bytes, size_t size, Read&& read) {
    CMemFile file(bytes, size);
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CException&) {
        return false;
    }
    return true;
}

inline bool SameText(const CString& a, const CString& b) {
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
}
