/*
 * Moves the group list through an archive in one fixed order: count, open-group index, names. Both
 * reads share one body, which notes in `reach` what comes next before extracting it, so an
 * exception leaves the failing value on record. Trailing names continue from the position where
 * that read stopped.
 */
#include "storage/group_list_file.h"

#include "framework/portable/archive.h"
#include "core/groups.h"
#include "framework/portable/exceptions.h"

void ReadGroupList(CArchive& ar, const GroupList& groups, int32_t& current) {
    GroupListReach reach;
    ReadGroupList(ar, groups, current, reach);
}

void ReadGroupList(CArchive& ar, const GroupList& groups, int32_t& current, GroupListReach& reach) {
    reach = {GroupListReach::groupCount, 0, 0, ar.GetPosition()};
    int32_t count = 0;
    ar >> count;
    reach.count = count;
    if (count < 0)
        throw CArchiveException(CArchiveException::genericException);
    // With room for 50, a count of 60 is stored as 0 and grows by one after each name, so a short
    // file leaves only whole names counted. A count that fits is stored before its names.
    const bool fits = count <= MAX_GROUPS;
    *groups.count = fits ? count : 0;
    int32_t index = 0;
    reach.part = GroupListReach::openGroup;
    reach.offset = ar.GetPosition();
    ar >> index;
    current = index >= 0 && index < MAX_GROUPS ? index : 0;
    reach.part = GroupListReach::name;
    const auto readName = [&](int i) {
        reach.index = i;
        reach.offset = ar.GetPosition();
        ar >> groups[i];
    };
    if (fits) {
        for (int i = 0; i < count; ++i)
            readName(i);
        reach.part = GroupListReach::end;
        reach.offset = ar.GetPosition();
        return;
    }
    for (int i = 0; i < MAX_GROUPS; ++i) {
        readName(i);
        *groups.count = i + 1;
    }
    reach.index = MAX_GROUPS;
    reach.offset = ar.GetPosition();
    throw CArchiveException(CArchiveException::genericException);
}

void WriteGroupList(CArchive& ar, const GroupList& groups, int32_t current) {
    ar << groups.Count() << current;
    for (int i = 0; groups.Holds(i); ++i)
        ar << groups[i];
}

void ReadTrailingGroupNames(CArchive& ar, const GroupList& groups) {
    while (groups.Count() < MAX_GROUPS && !ar.IsAtEnd()) {
        // A name cut short throws here, before it can be appended.
        CString name;
        ar >> name;
        AppendGroupName(groups, name);
    }
}
