#pragma once
// The data operations on the group list, and which names may be group names.
#include "core/record_store.h"

constexpr char kGroupListFileName[] = "fileconfig.ctrl";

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
    saveFile,  // the name of a save's temporary file
};
GroupNameFault CheckGroupName(const char* name);

// The group's file is there: a plain group name for which the file system
// reports attributes (a folder of that name counts too; loading it then fails),
// and which does not reach the group list file or the program's own file in
// another form (a short alias, a hard link). The one test before a group file
// is loaded, saved, renamed or deleted: a group that fails it has no file.
bool GroupFileExists(const char* name);

// Removes group name `index` from the list; later names move up one slot and
// the slot that falls free becomes empty. Returns false when `index` names no group.
bool RemoveGroupName(CRecordStore& store, int index);
// The same on a group list given as its names and their count.
bool RemoveGroupName(CString* groups, int32_t& count, int index);
