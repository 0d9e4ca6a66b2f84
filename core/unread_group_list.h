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
};

// The store's group list as it stands.
GroupListNames GroupListOf(const CRecordStore& store);

// Whether the store lists exactly these names in this order (which group is
// open does not count).
bool ListsTheSameGroups(const CRecordStore& store, const GroupListNames& list);

// Appends to the store's group list, in the file's order, every name of `file`
// that neither `seen` (what start-up read) nor the store's list holds, while
// there is room. Names the user saw and removed or renamed are not brought
// back. Returns how many names found no room.
int AppendUnseenGroups(CRecordStore& store, const GroupListNames& seen, const GroupListNames& file);
