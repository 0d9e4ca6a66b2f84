#pragma once
// Which names may be group names, and the data operations on the group list
// in memory (the files of the groups are storage's business).
#include "core/record_store.h"

constexpr char kGroupListFileName[] = "fileconfig.ctrl";
constexpr char kFolderLockFileName[] = "fileconfig.lock";  // storage/folder_hold.h

// A group name is the name of a file in the data folder. It must be a plain
// file name there: not empty, no folder separators or drive, no characters
// that Windows refuses in file names, no trailing dot or space (Windows would
// drop them and reach another file), not a device name (CON, NUL, COM1, ...
// with or without spaces and an extension after it), and neither the group
// list file nor a name of the form of a save's temporary file.
bool IsPlainGroupName(const char* name);

// The rule of a plain group name that `name` breaks (the first one found).
enum class GroupNameFault {
    none,
    empty,
    reservedCharacter,   // \ / : * ? " < > | or a control character
    onlyDots,            // "." and ".." name folders
    trailingDotOrSpace,  // Windows drops them and reaches another file
    deviceName,
    groupListFile,
    lockFile,  // the file by which a program holds the data folder
    saveFile,  // the name of a save's temporary file
};
GroupNameFault CheckGroupName(const char* name);

constexpr char kNewGroupName[] = "New Group";

// Whether a group other than `except` has the name; letter case aside, as the
// file system sees names.
bool IsListed(const GroupList& groups, const char* name, int except = -1);

// Appends `name` to the list. False, changing nothing, when the list is full.
bool AppendGroupName(const GroupList& groups, const CString& name);

// Removes group name `index` from the list; later names move up one slot and
// the slot that falls free becomes empty. Returns false when `index` names no group.
bool RemoveGroupName(const GroupList& groups, int index);

// Where the group named `name`, last seen at `formerIndex`, stands now: still
// there, or one place up when a group before it has been dropped; -1 if neither.
int LocateGroup(const GroupList& groups, const CString& name, int formerIndex);

// The group the main window opens before the open group at `index` is deleted.
inline int GroupToOpenInstead(int index) { return index == 0 ? 1 : 0; }

// No group is left: the store holds no properties and no records (no slot
// keeps anything of them), and the open index is 0, where the next first
// group will stand.
void ClearOpenGroup(CRecordStore& store);
