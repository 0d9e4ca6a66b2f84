#pragma once
// Every file operation on groups, in the data folder (the current directory):
// a group's file read into the store and saved from it, created, renamed and
// deleted; the group list file read and written. Each opens its file, runs an
// archive over it and closes both, and every write is a safe save
// (framework/portable/file.h). Errors of the file layer and of the archive
// pass to the caller, as the program reports them.
//
// The group list on disk matches the group files at every moment: adding,
// renaming and deleting a group write the list at once, in an order that a
// crash at any point leaves every group's records reachable under a name in
// the list (a rename that a crash interrupts is brought to its end at the
// next start-up).
#include "core/groups.h"
#include "core/unread_group_list.h"
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"

#include <vector>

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

// A group file is there: a safe group name (IsSafeGroupName) for which the
// file system reports attributes (a folder of that name counts too; loading
// it then fails), and which does not reach one of the program's own files or
// its executable in another form (a short alias, a hard link).
bool GroupFileExists(const char* name);

// The group listed before `index` whose file group `index` reaches too (the
// same name, or another name of the same file), or -1.
int SharesFileWith(const GroupList& groups, int index);
// The same for every group of the list at once, each file asked once.
std::vector<int> SharedFiles(const GroupList& groups);

// Group `index` has a file of its own: its name reaches a group file, and no
// group before it in the list reaches the same file. The one test before a
// group's file is loaded, saved, renamed or deleted: a group that fails it
// has no file, so that two entries never both write one file.
bool HasOwnFile(const GroupList& groups, int index);

// Reads group `name`'s file into the store through the codec (the main window
// runs its own codec entry, which also paints its progress bar).
void LoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view);
// Writes the store into group `name`'s file.
void SaveGroupFile(const char* name, CRecordStore& store, GroupFileView& view);

// Reads the group list file into `groups` and `current`, each value as it is
// read. Returns whether it was read whole: every byte of it accounted for by
// its count. A missing or damaged file is no error (what was read stays).
bool ReadGroupListFile(const GroupList& groups, int32_t& current);
// Writes the group list file as it is given (GroupListOnDisk::Write keeps
// what another program added).
void WriteGroupListFile(const GroupList& groups, int32_t current);

// The group list file as this program last read or wrote it, and its writes.
class GroupListOnDisk {
public:
    // Start-up: brings a rename that a crash interrupted to its end, then reads
    // the group list file into `groups` and `current`, each value as it is
    // read. A missing or damaged file is no error: what was read stays.
    void ReadAtStartUp(const GroupList& groups, int32_t& current);

    // Writes `groups` and `current` by the safe save. Names that another
    // program added to the file since this program last read or wrote it are
    // first appended to `groups` (while there is room). Returns how many were
    // appended. Throws as the file layer does; nothing is written then.
    int Write(const GroupList& groups, int32_t current);

    // Shut-down writes the list unless it was not read whole (another program
    // held it, it was damaged, cut short, longer than its count or than the
    // program holds) and the user has not changed the groups since: then it
    // stays byte for byte as it was.
    bool WriteAtShutDown(const GroupList& groups);
    // Whether the groups differ from those of the file as last read or written
    // (which group is open does not count).
    bool NamesDiffer(const GroupList& groups);

private:
    GroupListNames m_seen;  // the names and the index as last read or written
    bool m_present = false;  // the file was there at start-up or has been written
    bool m_readWhole = true;
};

enum class AddGroupResult { added, full, nameTaken };

// Adds an empty group named "New Group": its name to the list, the list
// written, then its empty file. Refused, with nothing written, when
// MAX_GROUPS groups exist or a file or a group already has the name. Throws
// CFileException when the list or the file cannot be written; the group is
// not added then.
AddGroupResult AddNewGroup(const GroupList& groups, int32_t current, GroupListOnDisk& list);

enum class RenameGroupResult {
    renamed,
    unchanged,        // the same name, byte for byte
    badName,          // not a plain group name: see `fault`
    unusableOldName,  // the group's name reaches no file of its own to rename
    nameTaken,        // another group has the name
    fileNameTaken,    // a file that is no group of the list has the name
};
struct RenameOutcome {
    RenameGroupResult result;
    GroupNameFault fault = GroupNameFault::none;
};

// Gives group `index` the name `newName`: its file, its entry, the list
// written. A name that differs only in letter case is a rename of the same
// file. Only the group's own file moves (HasOwnFile): a name that reaches
// another file is refused. Throws CFileException when the file cannot be
// renamed (none of that name, for one) or the list cannot be written; the
// file and the entry keep the old name then.
RenameOutcome RenameGroup(const GroupList& groups, int index, const CString& newName, int32_t current,
                          GroupListOnDisk& list);

enum class DeleteGroupResult {
    deleted,
    notListed,  // `index` names no group
    fileKept,   // its file could not be deleted: the group stays listed
};
struct DeleteOutcome {
    DeleteGroupResult result;
    long osError = 0;  // fileKept: why, as the system's error code
};

// Deletes group `index`: its own file (HasOwnFile; a name that reaches no file
// of its own only leaves the list), then its entry, and writes the list.
// `currentGroup` keeps naming the open group. Throws CFileException when the
// list cannot be written; the group is gone all the same (the list on disk
// then names a group without a file, which nothing reads).
DeleteOutcome DeleteGroup(const GroupList& groups, int index, int32_t& currentGroup, GroupListOnDisk& list);
