// The group list file reader on any bytes: a count outside the table is
// refused, an open-group index outside it becomes 0, nothing outside the 50
// name slots is touched, and what it accepts writes back and reads again the same.
#include "fuzz/fuzz_load.h"
#include "storage/group_list_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool Load(const void* bytes, size_t size, CRecordStore& store) {
    return LoadsWithoutError(bytes, size, [&](CArchive& ar) { ReadGroupList(ar, store); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CRecordStore* const loaded = new CRecordStore;
    static CRecordStore* const reloaded = new CRecordStore;
    loaded->m_groupCount = 0;
    loaded->m_currentGroup = 0;
    const bool ok = Load(data, size, *loaded);
    if (loaded->m_groupCount < 0 || loaded->m_groupCount > MAX_GROUPS || loaded->m_currentGroup < 0 ||
        loaded->m_currentGroup >= MAX_GROUPS)
        std::abort();
    if (!ok)
        return 0;
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        WriteGroupList(ar, *loaded);
        ar.Close();
    }
    if (!Load(out.Bytes().data(), out.Bytes().size(), *reloaded) || reloaded->m_groupCount != loaded->m_groupCount ||
        reloaded->m_currentGroup != loaded->m_currentGroup)
        std::abort();
    for (int i = 0; i < loaded->m_groupCount; ++i)
        if (!SameText(loaded->m_groups[i], reloaded->m_groups[i]))
            std::abort();
    return 0;
}
