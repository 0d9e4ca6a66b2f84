#include "core/unread_group_list.h"

namespace {

// `names` is a table of MAX_GROUPS slots, `count` of them in use.
bool Holds(const CString* names, int count, const CString& name) {
    for (int i = 0; i < count && i < MAX_GROUPS; ++i)
        if (names[i] == name)
            return true;
    return false;
}

}  // namespace

GroupListNames GroupListOf(const CRecordStore& store) {
    GroupListNames list;
    list.count = store.m_groupCount;
    list.current = store.m_currentGroup;
    for (int i = 0; i < store.m_groupCount && i < MAX_GROUPS; ++i)
        list.names[i] = store.m_groups[i];
    return list;
}

bool ListsTheSameGroups(const CRecordStore& store, const GroupListNames& list) {
    if (store.m_groupCount != list.count)
        return false;
    for (int i = 0; i < list.count && i < MAX_GROUPS; ++i)
        if (!(store.m_groups[i] == list.names[i]))
            return false;
    return true;
}

int AppendUnseenGroups(CRecordStore& store, const GroupListNames& seen, const GroupListNames& file) {
    int withoutRoom = 0;
    for (int i = 0; i < file.count && i < MAX_GROUPS; ++i) {
        const CString& name = file.names[i];
        if (Holds(seen.names, seen.count, name) || Holds(store.m_groups, store.m_groupCount, name))
            continue;
        if (store.m_groupCount >= MAX_GROUPS) {
            ++withoutRoom;
            continue;
        }
        store.m_groups[store.m_groupCount++] = name;
    }
    return withoutRoom;
}
