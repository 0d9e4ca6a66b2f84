#include "storage/group_list_file.h"

#include "framework/archive.h"
#include "framework/exceptions.h"

void ReadGroupList(CArchive& ar, CRecordStore& store) {
    int32_t count = 0;
    ar >> count;
    if (count < 0 || count > MAX_GROUPS)
        throw CArchiveException(CArchiveException::genericException);
    store.m_groupCount = count;
    int32_t current = 0;
    ar >> current;
    store.m_currentGroup = current >= 0 && current < MAX_GROUPS ? current : 0;
    for (int i = 0; i < store.m_groupCount; ++i)
        ar >> store.m_groups[i];
}

void WriteGroupList(CArchive& ar, const CRecordStore& store) {
    ar << store.m_groupCount << store.m_currentGroup;
    for (int i = 0; i < store.m_groupCount; ++i)
        ar << store.m_groups[i];
}
