#include "storage/group_files.h"

#include "framework/portable/exceptions.h"
#include "storage/group_list_file.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// What a group's name reaches: nothing, a file whose identity could not be
// read (a folder, a file nobody may open), or a file known by its identity.
struct Reached {
    bool exists = false;
    std::optional<FileIdentity> identity;
};

// The identities of the program's own files that are there: a group name must
// reach none of them, in whatever form.
std::vector<FileIdentity> OwnFiles() {
    std::vector<FileIdentity> own;
    FileIdentity identity;
    for (const char* name : {kGroupListFileName, kFolderLockFileName, kRenameNoteFileName})
        if (GetFileIdentity(name, identity))
            own.push_back(identity);
    if (GetFileIdentity(GetModuleFilePath(), identity))
        own.push_back(identity);
    return own;
}

// The group file that `name` reaches, as GroupFileExists tells it.
Reached GroupFileOf(const char* name, const std::vector<FileIdentity>& own) {
    Reached reached;
    if (!IsSafeGroupName(name) || !FileExists(name))
        return reached;
    FileIdentity identity;
    if (GetFileIdentity(name, identity)) {
        if (std::find(own.begin(), own.end(), identity) != own.end())
            return reached;
        reached.identity = identity;
    }
    reached.exists = true;
    return reached;
}

// The files of the first `count` groups.
std::vector<Reached> GroupFilesOf(const GroupList& groups, int count) {
    const std::vector<FileIdentity> own = OwnFiles();
    std::vector<Reached> files;
    for (int i = 0; i < count; ++i)
        files.push_back(GroupFileOf(groups[i], own));
    return files;
}

// Only a group whose name reaches a file can share it: with an earlier group
// of the same name, or whose file has the same identity.
int EarlierWithTheSameFile(const GroupList& groups, int index, const std::vector<Reached>& files) {
    if (!files[index].exists)
        return -1;
    for (int earlier = 0; earlier < index; ++earlier)
        if (groups[earlier] == groups[index] ||
            (files[earlier].identity && files[index].identity && *files[earlier].identity == *files[index].identity))
            return earlier;
    return -1;
}

}  // namespace

bool GroupFileExists(const char* name) { return GroupFileOf(name, OwnFiles()).exists; }

int SharesFileWith(const GroupList& groups, int index) {
    return groups.Holds(index) ? EarlierWithTheSameFile(groups, index, GroupFilesOf(groups, index + 1)) : -1;
}

std::vector<int> SharedFiles(const GroupList& groups) {
    const int count = groups.Count() < MAX_GROUPS ? groups.Count() : MAX_GROUPS;
    const std::vector<Reached> files = GroupFilesOf(groups, count);
    std::vector<int> shared;
    for (int i = 0; i < count; ++i)
        shared.push_back(EarlierWithTheSameFile(groups, i, files));
    return shared;
}

bool HasOwnFile(const GroupList& groups, int index) {
    if (!groups.Holds(index))
        return false;
    const std::vector<Reached> files = GroupFilesOf(groups, index + 1);
    return files[index].exists && EarlierWithTheSameFile(groups, index, files) < 0;
}

void LoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view) {
    WithArchive(name, CArchive::load, [&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

void SaveGroupFile(const char* name, CRecordStore& store, GroupFileView& view) {
    WithArchive(name, CArchive::store, [&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

namespace {

// As the public ReadGroupListFile; `trailing` also takes the names that
// follow what the count announces (as far as they are whole and there is room).
bool ReadGroupListFile(const GroupList& groups, int32_t& current, bool trailing) {
    bool whole = false;
    try {
        WithArchive(kGroupListFileName, CArchive::load, [&](CArchive& ar) {
            ReadGroupList(ar, groups, current);
            whole = ar.IsAtEnd();
            if (trailing)
                ReadTrailingGroupNames(ar, groups);
        });
    } catch (const CException&) {
        // What was read whole stays.
    }
    return whole;
}

// The note of a rename under way: the old name and the new one, written
// before the file moves and deleted once the list names the new name.
void WriteRenameNote(const CString& oldName, const CString& newName) {
    WithArchive(kRenameNoteFileName, CArchive::store, [&](CArchive& ar) { ar << oldName << newName; });
}

// A crash between the moves of a rename and the list's write left the file
// under one name and the list with the other, or the file under the passage
// name of a rename by letter case: the file is brought to the new name when
// it got that far, and the list follows the file. Returns whether the list
// changed; a note that cannot be read changes nothing.
bool BringRenameToItsEnd(const GroupList& groups) {
    CString oldName, newName;
    try {
        WithArchive(kRenameNoteFileName, CArchive::load, [&](CArchive& ar) { ar >> oldName >> newName; });
        const CString passage = RenamePassageName(newName);
        if (FileExists(passage) && !FileExists(newName))
            CFile::Rename(passage, newName);
    } catch (const CException&) {
        return false;  // the note stays for a start that can finish it
    }
    // Both names reach the file when only the letter case changes (on a file
    // system that ignores it): the list names it either way and stays.
    if (FileExists(newName) && FileExists(oldName))
        return false;
    const bool moved = FileExists(newName);
    const CString& other = moved ? oldName : newName;
    bool changed = false;
    for (int i = 0; groups.Holds(i); ++i) {
        if (groups[i] == other) {
            groups[i] = moved ? newName : oldName;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

void GroupListOnDisk::ReadAtStartUp(const GroupList& groups, int32_t& current) {
    m_present = FileExists(kGroupListFileName);
    m_readWhole = !m_present || ReadGroupListFile(groups, current, false);
    m_seen = CopyOfGroupList(groups, current);
    if (!FileExists(kRenameNoteFileName))
        return;
    try {
        if (BringRenameToItsEnd(groups))
            Write(groups, current);
        RemoveFile(kRenameNoteFileName);
    } catch (const CException&) {
        // The list could not be written: the note finishes the rename next time.
    }
}

int GroupListOnDisk::Write(const GroupList& groups, int32_t current) {
    GroupListNames onDisk;
    ReadGroupListFile(onDisk.Groups(), onDisk.current, true);
    const int before = groups.Count();
    AppendUnseenGroups(groups, m_seen.Groups(), onDisk.Groups());
    WriteGroupListFile(groups, current);
    m_seen = CopyOfGroupList(groups, current);
    m_present = true;
    m_readWhole = true;
    return groups.Count() - before;
}

bool GroupListOnDisk::WriteAtShutDown(const GroupList& groups) {
    return m_readWhole || !SameGroups(groups, m_seen.Groups());
}

bool GroupListOnDisk::NamesDiffer(const GroupList& groups) {
    return !m_present || !SameGroups(groups, m_seen.Groups());
}

bool ReadGroupListFile(const GroupList& groups, int32_t& current) { return ReadGroupListFile(groups, current, false); }

void WriteGroupListFile(const GroupList& groups, int32_t current) {
    WithArchive(kGroupListFileName, CArchive::store, [&](CArchive& ar) { WriteGroupList(ar, groups, current); });
}

AddGroupResult AddNewGroup(const GroupList& groups, int32_t current, GroupListOnDisk& list) {
    if (groups.Count() < 0 || groups.Count() >= MAX_GROUPS)
        return AddGroupResult::full;
    if (FileExists(kNewGroupName) || IsListed(groups, kNewGroupName))
        return AddGroupResult::nameTaken;
    // The list first: a crash before the file is made leaves a listed group
    // without a file, never a file that no list names.
    const int index = groups.Count();
    AppendGroupName(groups, kNewGroupName);
    try {
        list.Write(groups, current);
        WithArchive(kNewGroupName, CArchive::store, [](CArchive& ar) { ar << int32_t{0} << int32_t{0}; });
    } catch (...) {
        RemoveGroupName(groups, index);
        try {
            list.Write(groups, current);
        } catch (...) {
            // The list on disk may name the group, which has no file: nothing reads it.
        }
        throw;
    }
    return AddGroupResult::added;
}

RenameOutcome RenameGroup(const GroupList& groups, int index, const CString& newName, int32_t current,
                          GroupListOnDisk& list) {
    if (!groups.Holds(index) || groups[index] == newName)
        return {RenameGroupResult::unchanged};
    if (const GroupNameFault fault = CheckGroupName(newName); fault != GroupNameFault::none)
        return {RenameGroupResult::badName, fault};
    const CString oldName = groups[index];
    if (!IsSafeGroupName(oldName) || (FileExists(oldName) && !HasOwnFile(groups, index)))
        return {RenameGroupResult::unusableOldName};
    if (IsListed(groups, newName, index))
        return {RenameGroupResult::nameTaken};
    if (FileExists(newName) && !IsSameFile(oldName, newName))
        return {RenameGroupResult::fileNameTaken};
    WriteRenameNote(oldName, newName);
    try {
        CFile::Rename(oldName, newName);
    } catch (...) {
        RemoveFile(kRenameNoteFileName);
        throw;
    }
    groups[index] = newName;
    try {
        list.Write(groups, current);
    } catch (...) {
        groups[index] = oldName;
        try {
            CFile::Rename(newName, oldName);
            RemoveFile(kRenameNoteFileName);
        } catch (...) {
            // The note brings the list to the file's name at the next start.
        }
        throw;
    }
    RemoveFile(kRenameNoteFileName);
    return {RenameGroupResult::renamed};
}

DeleteOutcome DeleteGroup(const GroupList& groups, int index, int32_t& currentGroup, GroupListOnDisk& list) {
    if (!groups.Holds(index))
        return {DeleteGroupResult::notListed};
    long error = 0;
    if (HasOwnFile(groups, index) && !RemoveFile(groups[index], &error))
        return {DeleteGroupResult::fileKept, error};
    RemoveGroupName(groups, index);
    if (index < currentGroup)
        --currentGroup;
    list.Write(groups, currentGroup);
    return {DeleteGroupResult::deleted};
}
