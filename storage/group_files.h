#pragma once
// Every file operation on groups, in the data folder (the current directory):
// a group's file read into the store and saved from it, created empty,
// renamed and deleted; the group list file read and written. Each opens its
// file, runs an archive over it and closes both, and every write is a safe
// save (framework/portable/file.h). Errors of the file layer and of the
// archive pass to the caller, as the program reports them.
#include "core/groups.h"
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"

// The one way to work on a file: opens `name` for reading (load) or for a safe
// save (store), runs `run` on an archive over it, then closes the archive
// (writing out its buffer) and the file (committing a save). An exception
// leaves both unclosed: a save is dropped, and the file keeps what it held.
template <class Run>
void WithArchive(const char* name, CArchive::Mode mode, Run&& run) {
    CFile file;
    file.Open(name, mode == CArchive::load ? CFile::modeRead : CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, mode);
    run(ar);
    ar.Close();
    file.Close();
}

// The group's file is there: a plain group name for which the file system
// reports attributes (a folder of that name counts too; loading it then fails),
// and which does not reach the group list file or the program's own file in
// another form (a short alias, a hard link). The one test before a group file
// is loaded, saved, renamed or deleted: a group that fails it has no file.
bool GroupFileExists(const char* name);

// Reads group `name`'s file into the store through the codec (the main window
// runs its own codec entry, which also paints its progress bar).
void LoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view);
// Writes the store into group `name`'s file.
void SaveGroupFile(const char* name, CRecordStore& store, GroupFileView& view);

// Reads the group list file into `groups` and `current`, each value as it is
// read. Returns whether it was read whole; a missing or damaged file is no
// error (what was read stays).
bool ReadGroupListFile(const GroupList& groups, int32_t& current);
void WriteGroupListFile(const GroupList& groups, int32_t current);

enum class AddGroupResult { added, full, nameTaken };

// Writes the file of an empty group named "New Group", then appends that name.
// Refused, with nothing written, when MAX_GROUPS groups exist or a file or a
// group already has the name. Throws CFileException when the file cannot be
// written; nothing is added then.
AddGroupResult AddNewGroup(const GroupList& groups);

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
RenameOutcome RenameGroup(const GroupList& groups, int index, const CString& newName);

// Deletes group `index`: its file, when its name is a plain one (a file that
// cannot be deleted stays), and its entry. `currentGroup` keeps naming the open
// group. False when `index` names no group.
bool DeleteGroup(const GroupList& groups, int index, int32_t& currentGroup);
