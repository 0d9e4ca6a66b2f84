#pragma once
// A group list file that start-up could not read whole (another program held
// it, it was cut short, or it counts more groups than the program holds) still
// names groups whose files are on disk. It is left as it was unless the user
// changes the groups; a list written after such a change keeps, after the
// user's own groups, the names that the program never read.
#include "core/record_store.h"

// A group list's names and open-group index, as a file holds them.
struct GroupListNames {
    int32_t count = 0;
    int32_t current = 0;
    CString names[MAX_GROUPS];

    GroupList Groups() noexcept { return {names, &count}; }
};

// A copy of a group list and its open-group index.
GroupListNames CopyOfGroupList(const GroupList& groups, int32_t current);

// Whether both lists name the same groups in the same order.
bool SameGroups(const GroupList& a, const GroupList& b);

// Appends to `groups`, in the file's order, every name of `file` that neither
// `seen` (what was read before) nor `groups` holds, while there is room. Names
// the user saw and removed or renamed are not brought back. Returns how many
// names found no room.
int AppendUnseenGroups(const GroupList& groups, const GroupList& seen, const GroupList& file);
