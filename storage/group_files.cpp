#include "storage/group_files.h"

#include "framework/portable/exceptions.h"
#include "storage/group_list_file.h"

bool GroupFileExists(const char* name) {
    return IsPlainGroupName(name) && FileExists(name) && !IsSameFile(name, kGroupListFileName) &&
           !IsSameFile(name, GetModuleFilePath());
}

void LoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view) {
    WithArchive(name, CArchive::load, [&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

void SaveGroupFile(const char* name, CRecordStore& store, GroupFileView& view) {
    WithArchive(name, CArchive::store, [&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

bool ReadGroupListFile(const GroupList& groups, int32_t& current) {
    try {
        if (!FileExists(kGroupListFileName))
            return false;
        WithArchive(kGroupListFileName, CArchive::load, [&](CArchive& ar) { ReadGroupList(ar, groups, current); });
        return true;
    } catch (const CException&) {
        return false;
    }
}

void WriteGroupListFile(const GroupList& groups, int32_t current) {
    WithArchive(kGroupListFileName, CArchive::store, [&](CArchive& ar) { WriteGroupList(ar, groups, current); });
}

AddGroupResult AddNewGroup(const GroupList& groups) {
    if (groups.Count() < 0 || groups.Count() >= MAX_GROUPS)
        return AddGroupResult::full;
    if (FileExists(kNewGroupName) || IsListed(groups, kNewGroupName))
        return AddGroupResult::nameTaken;
    WithArchive(kNewGroupName, CArchive::store, [](CArchive& ar) { ar << int32_t{0} << int32_t{0}; });
    AppendGroupName(groups, kNewGroupName);
    return AddGroupResult::added;
}

RenameOutcome RenameGroup(const GroupList& groups, int index, const CString& newName) {
    if (!groups.Holds(index) || groups[index] == newName)
        return {RenameGroupResult::unchanged};
    if (const GroupNameFault fault = CheckGroupName(newName); fault != GroupNameFault::none)
        return {RenameGroupResult::badName, fault};
    const CString oldName = groups[index];
    if (!IsPlainGroupName(oldName))
        return {RenameGroupResult::unusableOldName};
    if (IsListed(groups, newName, index) || (FileExists(newName) && !IsSameFile(oldName, newName)))
        return {RenameGroupResult::nameTaken};
    CFile::Rename(oldName, newName);
    groups[index] = newName;
    return {RenameGroupResult::renamed};
}

bool DeleteGroup(const GroupList& groups, int index, int32_t& currentGroup) {
    if (!groups.Holds(index))
        return false;
    if (IsPlainGroupName(groups[index]))
        RemoveFile(groups[index]);
    RemoveGroupName(groups, index);
    if (index < currentGroup)
        --currentGroup;
    return true;
}
