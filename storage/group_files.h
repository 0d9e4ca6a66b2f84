#pragma once
// storage: the group file and group list codecs and every file operation on
// groups (this header), the folder's hold (folder_hold.h).
//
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
#include "framework/portable/file_lock.h"
#include "storage/fingerprint.h"
#include "storage/group_file.h"

#include <functional>
#include <string>
#include <vector>

// A group file is there: a safe group name (IsSafeGroupName) for which the
// file system reports attributes (a folder of that name counts too; loading
// it then fails), and which does not reach one of the program's own files or
// its executable in another form (a short alias, a hard link).
bool GroupFileExists(const char* name);

// What group `name`'s file is (KindOfFile), found as GroupFileExists finds it:
// letter case aside.
FileKind GroupFileKind(const char* name);

// For every group of the list, the group listed before it whose file it
// reaches too (the same name, or another name of the same file), or -1; each
// file asked once. Given `ownFiles`, for every group whether it has a file of
// its own (HasOwnFile).
std::vector<int> SharedFiles(const GroupList& groups, std::vector<bool>* ownFiles = nullptr);

// Group `index` has a file of its own: its name reaches a group file, and no
// group before it in the list reaches the same file. The one test before a
// group's file is loaded, saved, renamed or deleted: a group that fails it
// has no file, so that two entries never both write one file.
bool HasOwnFile(const GroupList& groups, int index);

// Reads group `name`'s file into the store through the codec, `view` shown
// its progress; given `reach`, the load keeps how far it came, value by value
// (LoadGroupKeepingReach). Writes the store's group to group `name`'s file
// by the safe save, the column widths from `view`. A name that
// IsSafeGroupName refuses never reaches the file system: CFileException
// (badPath). Errors of the file layer and of the archive pass to the caller.
void LoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view, GroupFileReach* reach = nullptr);
void SaveGroupFile(const char* name, CRecordStore& store, GroupFileView& view);
// How a read of one of the folder's files went, for a look at the folder that
// goes on past a damaged file: read whole; damaged, the codec stopped (at the
// file's end, or at a value it cannot hold: its reach says where); or not
// read at all, with the file layer's message.
struct FileRead {
    enum Kind { whole, damaged, unreadable };
    Kind kind = whole;
    bool endOfFile = false;
    CString message;
};
// LoadGroupFile, keeping how far it came, and LoadGroupListFile, as FileRead.
FileRead TryLoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view, GroupFileReach& reach);
FileRead TryLoadGroupListFile(const std::function<void(CArchive&)>& run);

// As LoadGroupFile, giving the fingerprint of the file's bytes (all of them,
// also those after what the codec reads).
FileFingerprint LoadGroupFileFingerprinted(const char* name, CRecordStore& store, GroupFileView& view);
// As SaveGroupFile; `beforeCommit` is told the new file's fingerprint once all
// its bytes are written, before it takes the old file's place.
void SaveGroupFileFingerprinted(const char* name, CRecordStore& store, GroupFileView& view,
                                const std::function<void(const FileFingerprint&)>& beforeCommit);
// The fingerprint of group file `name` as it is now; false when it cannot be read.
bool FingerprintOfFile(const char* name, FileFingerprint& fingerprint);

// Whether `path` reaches one of the data folder's own files, as the file
// system resolves names (letter case, a short alias, a trailing dot or space,
// "./" or "sub/../", a link): any group file, listed or not (a file of the
// folder that the group codec reads past its property count); the group list,
// the folder's lock and the note of a rename; a save's temporary file; the
// running program. A name of the folder that one of these would take counts
// too while it is not there.
bool IsFolderFile(const char* path);

// The files of the folder that the group codec reads as group files (whole or
// damaged) and that no name of the group list reaches: what a crash between a
// delete's list write and the file's removal leaves, or a file put there by
// hand. Sorted by name.
std::vector<CString> UnlistedGroupFiles();

// Writes file `path` by the safe save (`write` gives its bytes), unless it is
// one of the folder's own files (IsFolderFile): false then, nothing written.
// Throws CFileException when the save fails; the file keeps what it held.
bool SaveOutsideFolder(const char* path, const std::function<void(CFile&)>& write);
// Reads file `path` whole into `bytes`, unless it is one of the folder's own
// files (IsFolderFile: `folderFile`, nothing read) or holds more than `limit`
// bytes (`tooLarge`). Throws CFileException when it cannot be read.
enum class OutsideRead { read, folderFile, tooLarge };
OutsideRead ReadOutsideFolder(const char* path, std::string& bytes, uint64_t limit);

// Removes the temporary files of the folder's own saves that a crash left
// behind (IsSaveLeftoverName), whatever they were to replace: the group
// list, the rename's note, a group's file, listed or not. The program does
// so at start-up, the tool before it writes, each holding the folder. A
// rename's passage file is no leftover (it may be the only copy of a file).
void SweepSaveLeftovers();

// The group list file read through `run` (a reader that keeps how far it came).
using ArchiveRun = std::function<void(CArchive&)>;
void LoadGroupListFile(const ArchiveRun& run);
// The size in bytes of the folder's file `name` (a group's file or the group
// list), 0 when it cannot be opened.
uint64_t FolderFileSize(const char* name);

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
    // What start-up found of a rename that a crash interrupted.
    enum class RenameNote {
        none,      // no note
        unread,    // a note that could not be read (another program holds it open): it stays for a later
                   // start, and a listed group without its file may be the one whose file it moved
        damaged,   // a note that cannot be decoded, or a folder in its place: it stays, and a listed
                   // group without its file may be the one whose file it moved
        finished,  // the rename is brought to its end
        refused,   // the note names what can be no group (another folder, one of the program's files): left alone
    };
    // Start-up: reads the group list file into `groups` and `current`, each
    // value as it is read (a missing or damaged file is no error: what was read
    // stays), brings a rename that a crash interrupted to its end, and removes
    // what crashed saves of the folder's own files left behind
    // (SweepSaveLeftovers).
    RenameNote ReadAtStartUp(const GroupList& groups, int32_t& current);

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

// What the folder holds of a rename that a crash interrupted, as start-up
// would find it, changing nothing: none, a note it would finish (`finished`),
// or one it could not read (`unread`, `damaged`).
GroupListOnDisk::RenameNote ReadRenameNoteState();

enum class AddGroupResult {
    added,
    full,           // MAX_GROUPS groups exist
    nameTaken,      // a group of the list has the name (AddNewGroup: or a file of the folder)
    fileNameTaken,  // a file of the folder that is no group of the list has the name
    badName,        // not a plain group name: see the outcome's `fault`
};

// Both programs add a group in one order: its name to the list and the list
// written, then its file. A crash between the two leaves a listed group
// without a file, which the main window drops when it is chosen and which
// `tolvek-data check` names with its mend; never a file with records that no
// list names.

// Adds an empty group named "New Group": its name to the list, the list
// written, then its empty file. Refused, with nothing written, when
// MAX_GROUPS groups exist or a file or a group already has the name. Throws
// CFileException when the list or the file cannot be written; the group is
// not added then.
AddGroupResult AddNewGroup(const GroupList& groups, int32_t current, GroupListOnDisk& list);

// The main window's import: a group named `name` with the store's properties
// and records, in the same order: its name to the list, the list written
// (keeping names another program added), then its file written from the
// store. Refused, with nothing written, when MAX_GROUPS groups exist, when
// the name is no plain group name (CheckGroupName), when a group of the list
// has it (letter case aside), and when a file of the folder has it. Throws
// CFileException when the list or the file cannot be written; the group is
// not added then.
struct AddOutcome {
    AddGroupResult result;
    GroupNameFault fault = GroupNameFault::none;
};
AddOutcome AddGroupFromStore(const GroupList& groups, int32_t current, GroupListOnDisk& list, const CString& name,
                             CRecordStore& store, GroupFileView& view);

// The tool's add (an import, a salvage), in the same order: `name` appended to
// `list`, the group list as the tool read it from disk while it holds the
// folder, the list written, then the group's file written from the store. A
// file that cannot be written takes the name off the list again. The caller
// has checked the name (CheckGroupName) and that neither the list nor a file
// has it. Throws CFileException.
void AddGroupToList(GroupListNames& list, const CString& name, CRecordStore& store, GroupFileView& view);
// The same for a group file that is there already (a file that no list
// names, listed again as it is): only the list is written.
void ListGroupFile(GroupListNames& list, const CString& name);

// The file of a listed group, for the tool: loaded whole into a store and
// saved back through the safe save (a `--replace` or an `--append`), only
// while `hold` holds the folder and only to a group that the list on disk
// names exactly and that has a file of its own (HasOwnFile).
// A group whose journal is pending (JournalPendingFor) is not written.
enum class ListedGroupResult { saved, notHeld, notListed, noOwnFile, journalPending };
ListedGroupResult SaveListedGroup(const CFileLock& hold, const CString& name, CRecordStore& store,
                                  GroupFileView& view);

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

// Deletes group `index`: its entry leaves the list and the list is written,
// then its own file goes (HasOwnFile; a name that reaches no file of its own
// only leaves the list). A crash between the two leaves a file that no list
// names, which `tolvek-data check` reports. A file that cannot be deleted puts
// the entry back (fileKept). `currentGroup` keeps naming the open group.
// Throws CFileException when the list cannot be written; the group stays then.
DeleteOutcome DeleteGroup(const GroupList& groups, int index, int32_t& currentGroup, GroupListOnDisk& list);
