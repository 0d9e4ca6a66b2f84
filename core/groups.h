#pragma once
// Which names may be group names, and the data operations on the group list
// in memory (the files of the groups are storage's business).
#include "core/record_store.h"

// The program's own files in the data folder, beside the group files.
constexpr char kGroupListFileName[] = "fileconfig.ctrl";
constexpr char kFolderLockFileName[] = "fileconfig.lock";    // storage/folder_hold.h
constexpr char kRenameNoteFileName[] = "fileconfig.rename";  // a rename under way (storage/group_files.cpp)
// The journal of the open group's changes since its file was saved (storage/journal.h).
constexpr char kJournalFileName[] = "fileconfig.journal";
// A journal that did not apply, kept for the user: this name, or it with a
// number after it ("fileconfig.unapplied2") when the name is taken.
constexpr char kUnappliedJournalFileName[] = "fileconfig.unapplied";
// The program itself, which the data folder holds where the program runs in
// its own folder (as it always could).
constexpr char kProgramFileName[] = "tolvek.exe";

// The one table of the names of the program's own files in the data folder:
// no group may take one of them, in any letter case.
constexpr const char* kFolderOwnFileNames[] = {kGroupListFileName, kFolderLockFileName, kRenameNoteFileName,
                                               kProgramFileName,   kJournalFileName,    kUnappliedJournalFileName};
// Which of them `name` is (its index in the table), letter case aside, or -1;
// a kept journal's name with a number after it is that of the kept journal.
int FolderOwnFileOf(const char* name);

// A group name is the name of a file in the data folder. It must be a plain
// file name there: not empty, no folder separators or drive, no characters
// that Windows refuses in file names, no trailing dot or space (Windows would
// drop them and reach another file), not a device name (CON, NUL, COM1, ...
// with or without spaces and an extension after it), neither the group list
// file nor a name of the form of a save's temporary file, and short enough
// for any file system (255 characters, 255 bytes as UTF-8).
// New names and renames must be plain.
bool IsPlainGroupName(const char* name);

// A name read from the group list (written by an earlier version, or by hand)
// reaches its file the way the file system resolves it, as it did when the
// list was written ("Дом " reaches "Дом"). It is refused only where it is
// dangerous: empty, leaving the data folder (a separator, a drive, only dots),
// a device, the group list or the lock file, a save's temporary file.
bool IsSafeGroupName(const char* name);

// The rule of a plain group name that `name` breaks (the first one found).
enum class GroupNameFault {
    none,
    empty,
    reservedCharacter,   // \ / : * ? " < > | or a control character
    onlyDots,            // "." and ".." name folders
    trailingDotOrSpace,  // Windows drops them and reaches another file
    deviceName,
    groupListFile,
    workFile,  // one of the program's own files: the folder's lock, the note of a rename, the program
    saveFile,  // the name of a save's or a rename's temporary file
    tooLong,   // more than a file system keeps in a name
};
GroupNameFault CheckGroupName(const char* name);

constexpr char kNewGroupName[] = "New Group";

// Whether a group other than `except` has the name; letter case aside, as the
// file system sees names.
bool IsListed(const GroupList& groups, const char* name, int except = -1);

// The first group named exactly `name`, or -1.
int FindGroup(const GroupList& groups, const char* name);

// Appends `name` to the list. False, changing nothing, when the list is full.
bool AppendGroupName(const GroupList& groups, const CString& name);

// Puts `name` into the list at `index` (0 to the count), moving later names
// down one slot. False, changing nothing, when the list is full.
bool InsertGroupName(const GroupList& groups, int index, const CString& name);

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
