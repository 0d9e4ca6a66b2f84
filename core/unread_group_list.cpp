/*
 * Copies and compares group lists, and merges into the user's list the names from the file that
 * were not seen before.
 */
#include "core/unread_group_list.h"

#include "core/groups.h"

namespace {

bool Holds(const GroupList& groups, const CString& name) {
    for (int i = 0; groups.Holds(i); ++i)
        if (groups[i] == name)
            return true;
    return false;
}

}  // namespace

GroupListNames CopyOfGroupList(const GroupList& groups, int32_t current) {
    GroupListNames copy;
    for (int i = 0; groups.Holds(i); ++i)
        copy.names[i] = groups[i];
    // The count is held to the slots the loop could copy: 60 becomes 50, and -1 becomes 0.
    copy.count = groups.Count() < 0 ? 0 : groups.Count() < MAX_GROUPS ? groups.Count() : MAX_GROUPS;
    copy.current = current;
    return copy;
}

bool SameGroups(const GroupList& a, const GroupList& b) {
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; a.Holds(i); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

int AppendUnseenGroups(const GroupList& groups, const GroupList& seen, const GroupList& file) {
    int withoutRoom = 0;
    for (int i = 0; file.Holds(i); ++i) {
        const CString& name = file[i];
        // `groups` grows during the loop, so a name repeated in the file is appended once.
        if (Holds(seen, name) || Holds(groups, name))
            continue;
        // A full list does not end the loop, so later unseen names are still counted.
        if (!AppendGroupName(groups, name))
            ++withoutRoom;
    }
    return withoutRoom;
}
