#include "storage/group_files.h"

#include "framework/portable/exceptions.h"
#include "storage/group_list_file.h"

#include <initializer_list>
#include <optional>

bool GroupFileExists(const char* name) {
    if (!IsSafeGroupName(name) || !FileExists(name))
        return false;
    for (const char* own : {kGroupListFileName, kFolderLockFileName, kRenameNoteFileName})
        if (IsSameFile(name, own))
            return false;
    return !IsSameFile(name, GetModuleFilePath());
}

namespace {

// The identities of the first `count` groups' files; a group without a file gets none.
std::vector<std::optional<FileIdentity>> IdentitiesOf(const GroupList& groups, int count) {
    std::vector<std::optional<FileIdentity>> identities(static_cast<size_t>(count));
    FileIdentity identity;
    for (int i = 0; i < count; ++i)
        if (GroupFileExists(groups[i]) && GetFileIdentity(groups[i], identity))
            identities[static_cast<size_t>(i)] = identity;
    return identities;
}

// Only a group whose name reaches a file can share it.
int EarlierWithTheSameFile(const GroupList& groups, int index,
                           const std::vector<std::optional<FileIdentity>>& identities) {
    if (!identities[index])
        return -1;
    for (int earlier = 0; earlier < index; ++earlier)
        if (groups[earlier] == groups[index] || (identities[earlier] && *identities[earlier] == *identities[index]))
            return earlier;
    return -1;
}

}  // namespace

int SharesFileWith(const GroupList& groups, int index) {
    return groups.Holds(index) ? EarlierWithTheSameFile(groups, index, IdentitiesOf(groups, index + 1)) : -1;
}

std::vector<int> SharedFiles(const GroupList& groups) {
    const int count = groups.Count() < MAX_GROUPS ? groups.Count() : MAX_GROUPS;
    const auto identities = IdentitiesOf(groups, count);
    std::vector<int> shared;
    for (int i = 0; i < count; ++i)
        shared.push_back(EarlierWithTheSameFile(groups, i, identities));
    return shared;
}

bool HasOwnFile(const GroupList& groups, int index) {
    return groups.Holds(index) && GroupFileExists(groups[index]) && SharesFileWith(groups, index) < 0;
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
    const bool moved = FileExists(newName) && (!FileExists(oldName) || IsSameFile(oldName, newName));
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
