#pragma once
// Archives over memory for the tests: store into bytes, load from bytes, and
// the cause of the archive error that an action raises.
#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/mem_file.h"

#include <cstdint>
#include <vector>

// Runs `write` on a storing archive and returns what reached the file after Close.
template <class Write>
std::vector<uint8_t> StoredBytes(Write&& write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Bytes();
}

// Runs `read` on a loading archive over `bytes`.
template <class Read>
void LoadFrom(const std::vector<uint8_t>& bytes, Read&& read) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the CArchiveException that `action` throws; none when it returns.
template <class Action>
int ArchiveErrorOf(Action&& action) {
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}
