/*
 * Adds, renames and deletes groups, keeping the caller's name array and count in step with the
 * group files. Adding and renaming check first, then touch the file, and change the array last, so
 * an exception from the file step leaves the array as it was. The remaining functions find a group
 * again after the list has changed and empty the store.
 */
#include "core/group_edits.h"

#include "framework/portable/archive.h"
#include "framework/portable/file.h"

#include <strings.h>

namespace {

// Another group than `except` has the name; letter case aside, as the file
// system sees names.
bool IsListed(const CString* groups, int32_t count, const char* name, int except) {
    for (int i = 0; i < count; ++i)
        if (i != except && strcasecmp(groups[i], name) == 0)
            return true;
    return false;
}

void WriteEmptyGroupFile(const char* name) {
    CFile file;
    file.Open(name, CFile::modeCreate | CFile::modeWrite);
    // The archive is closed before the file, while the file can still take what the archive holds.
    CArchive ar(&file, CArchive::store);
    ar << int32_t{0} << int32_t{0};  // no properties, no records
    ar.Close();
    file.Close();
}

}  // namespace

AddGroupResult AddNewGroup(CString* groups, int32_t& count) {
    if (count < 0 || count >= MAX_GROUPS)
        return AddGroupResult::full;
    // No index is -1, so every entry is compared.
    if (FileExists(kNewGroupName) || IsListed(groups, count, kNewGroupName, -1))
        return AddGroupResult::nameTaken;
    WriteEmptyGroupFile(kNewGroupName);
    groups[count] = kNewGroupName;
    ++count;
    return AddGroupResult::added;
}

RenameOutcome RenameGroup(CString* groups, int32_t count, int index, const CString& newName) {
    if (index < 0 || index >= count || groups[index] == newName)
        return {RenameGroupResult::unchanged};
    if (const GroupNameFault fault = CheckGroupName(newName); fault != GroupNameFault::none)
        return {RenameGroupResult::badName, fault};
    const CString oldName = groups[index];
    if (!IsPlainGroupName(oldName))
        return {RenameGroupResult::unusableOldName};
    // Renaming "Big" to "BIG" passes: its own entry is skipped, and a file found under the new
    // name is the same file.
    if (IsListed(groups, count, newName, index) || (FileExists(newName) && !IsSameFile(oldName, newName)))
        return {RenameGroupResult::nameTaken};
    CFile::Rename(oldName, newName);
    groups[index] = newName;
    return {RenameGroupResult::renamed};
}

bool DeleteGroup(CString* groups, int32_t& count, int index, int32_t& currentGroup) {
    if (index < 0 || index >= count)
        return false;
    // A name that isn't plain may hold a path or be the group list's own, so only its entry goes.
    if (IsPlainGroupName(groups[index]))
        RemoveFile(groups[index]);
    RemoveGroupName(groups, count, index);
    // With group 3 open, deleting group 1 makes it 2; deleting group 3 itself leaves 3.
    if (index < currentGroup)
        --currentGroup;
    return true;
}

int LocateGroup(const CString* groups, int32_t count, const CString& name, int formerIndex) {
    // A former index of 0 also yields -1, which the range check skips.
    for (int index : {formerIndex, formerIndex - 1})
        if (index >= 0 && index < count && groups[index] == name)
            return index;
    return -1;
}

void ClearOpenGroup(CRecordStore& store) {
    for (int r = 0; r < store.m_recordCount; ++r)
        for (int p = 0; p < store.m_propertyCount; ++p)
            store.m_records[r][p].Empty();
    for (int p = 0; p < store.m_propertyCount; ++p)
        store.m_properties[p] = PropertyDef{};
    // The counts bound the loops above, so they are zeroed afterwards.
    store.m_recordCount = 0;
    store.m_propertyCount = 0;
    store.m_currentGroup = 0;
}
