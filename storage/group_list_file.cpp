#include "storage/group_list_file.h"

#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"

namespace {

// Where a read puts what it reads: the store's members or a list of names.
struct GroupListSlots {
    int32_t& count;
    int32_t& current;
    CString* names;  // MAX_GROUPS slots
};

void Read(CArchive& ar, GroupListSlots list) {
    int32_t count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::genericException);
    const bool fits = count <= MAX_GROUPS;
    list.count = fits ? count : 0;
    int32_t current = 0;
    ar >> current;
    list.current = current >= 0 && current < MAX_GROUPS ? current : 0;
    if (fits) {
        for (int i = 0; i < list.count; ++i)
            ar >> list.names[i];
        return;
    }
    for (int i = 0; i < MAX_GROUPS; ++i) {
        ar >> list.names[i];
        list.count = i + 1;
    }
    throw CArchiveException(CArchiveException::genericException);
}

}  // namespace

void ReadGroupList(CArchive& ar, CRecordStore& store) {
    Read(ar, {store.m_groupCount, store.m_currentGroup, store.m_groups});
}

void ReadGroupList(CArchive& ar, GroupListNames& list) { Read(ar, {list.count, list.current, list.names}); }

void WriteGroupList(CArchive& ar, const CRecordStore& store) {
    ar << store.m_groupCount << store.m_currentGroup;
    for (int i = 0; i < store.m_groupCount; ++i)
        ar << store.m_groups[i];
}
