#pragma once
// What the group manager does to the groups: adding, renaming and deleting,
// each with its checks, on the group list (its names and their count, as the
// main window's store holds them) and on the group files in the data folder.
#include "core/groups.h"

#include <cstdint>

constexpr char kNewGroupName[] = "New Group";

enum class AddGroupResult { added, full, nameTaken };

// Writes the file of an empty group named "New Group", then appends that name.
// Refused, with nothing written, when MAX_GROUPS groups exist or a file or a
// group already has the name. Throws CFileException when the file cannot be
// written; nothing is added then.
AddGroupResult AddNewGroup(CString* groups, int32_t& count);

enum class RenameGroupResult {
    renamed,
    unchanged,        // the same name, byte for byte
    badName,          // not a plain group name: see `fault`
    unusableOldName,  // the group's own name is no plain name: it has no file to rename
    nameTaken,        // a file or another group has the name
};
struct RenameOutcome {
    RenameGroupResult result;
    GroupNameFault fault = GroupNameFault::none;
};

// Gives group `index` the name `newName`: first its file, then its entry. A
// name that differs only in letter case is a rename of the same file. Throws
// CFileException when the file cannot be renamed; nothing changes then.
RenameOutcome RenameGroup(CString* groups, int32_t count, int index, const CString& newName);

// Deletes group `index`: its file, when its name is a plain one (a file that
// cannot be deleted stays), and its entry. `currentGroup` keeps naming the open
// group. False when `index` names no group.
bool DeleteGroup(CString* groups, int32_t& count, int index, int32_t& currentGroup);

// Where the group named `name`, last seen at `formerIndex`, stands now: still
// there, or one place up when a group before it has been dropped; -1 if neither.
int LocateGroup(const CString* groups, int32_t count, const CString& name, int formerIndex);

// The group the main window opens before the open group at `index` is deleted.
inline int GroupToOpenInstead(int index) { return index == 0 ? 1 : 0; }

// No group is left: the store holds no properties and no records, and the open
// index is 0, where the next first group will stand.
void ClearOpenGroup(CRecordStore& store);
