#include "tools/group_folder.h"

#include "framework/portable/wide_text.h"
#include "storage/folder_hold.h"
#include "storage/group_files.h"
#include "tools/platform.h"
#include "tools/tool_error.h"
#include "tools/words.h"

namespace {

std::string Number(uint64_t n) { return std::to_string(n); }

// Takes an index from 0 and shows it from 1. The name comes from the store, so damage to the name
// itself is worded without this.
std::string PropertyNamed(const CRecordStore& store, int i) {
    return "property " + Number(i + 1) + " (" + Quoted(store.m_properties[i].name) + ")";
}

// The store is the one LoadGroup was filling when it stopped. A failure other than the file's end
// means a bad number: a count out of range, returned at once with its value, or a length, worded
// on the last line. With record 2, index 0 and 5 records, an early end reads "the file ends inside
// record 3 of 5, property 1" and the property's name.
std::string DescribeGroupDamage(const GroupFileReach& at, bool endOfFile, const CRecordStore& store) {
    using Part = GroupFileReach::Part;
    std::string part;
    switch (at.part) {
    case Part::propertyCount:
        if (!endOfFile)
            return "the property count is " + std::to_string(at.count) + ", outside 0 to " + Number(MAX_PROPERTIES);
        part = "the property count";
        break;
    case Part::propertyName:
        part = "the name of property " + Number(at.index + 1);
        break;
    case Part::propertyTag:
        part = "the tag of " + PropertyNamed(store, at.index);
        break;
    case Part::recordCount:
        if (!endOfFile)
            return "the record count is " + std::to_string(at.count) + ", outside 0 to " + Number(MAX_RECORDS);
        part = "the record count";
        break;
    case Part::value:
        part = "record " + Number(at.record + 1) + " of " + Number(store.m_recordCount) + ", " +
               PropertyNamed(store, at.index);
        break;
    case Part::columnWidth:
        part = "the column width of " + PropertyNamed(store, at.index);
        break;
    case Part::end:
        break;
    }
    return endOfFile ? "the file ends inside " + part : part + " has a length that cannot be stored";
}

std::string DescribeListDamage(const GroupListReach& at, bool endOfFile) {
    switch (at.part) {
    case GroupListReach::groupCount:
        return endOfFile ? "the file ends inside the group count" : "the group count is " + std::to_string(at.count);
    case GroupListReach::openGroup:
        return "the file ends inside the open group's number";
    case GroupListReach::name:
        // Index MAX_GROUPS is one past the last name there is room for, so the count is to blame
        // even if the file ends there too; hence this test comes before endOfFile is looked at.
        if (at.index == MAX_GROUPS)
            return "it counts " + std::to_string(at.count) + " groups, more than the " + Number(MAX_GROUPS) +
                   " the program holds";
        return (endOfFile ? "the file ends inside the name of group " : "a length that cannot be stored, group ") +
               Number(at.index + 1) + " of " + std::to_string(at.count);
    case GroupListReach::end:
        break;
    }
    return "";
}

// How a read of file `name` (the group list or a group's) went, as a state:
// a damaged file is described by `describe`.
template <class Describe>
FileState StateOf(const char* name, const FileRead& read, Describe describe) {
    FileState state;
    state.size = FolderFileSize(name);
    switch (read.kind) {
    case FileRead::whole:
        state.kind = FileState::ok;
        break;
    case FileRead::damaged:
        state.kind = FileState::damaged;
        describe(state, read.endOfFile);
        break;
    case FileRead::unreadable:
        state.kind = FileState::unreadable;
        state.cause = Shown(read.message);
        break;
    }
    return state;
}

// Takes the folder's hold for the tool, or refuses.
void TakeHold(CFileLock& hold) {
    switch (TakeFolderHold(hold, "tolvek-data", CurrentProcessId())) {
    case CFileLock::taken:
        return;
    case CFileLock::heldElsewhere:
        ThrowHeld();
    case CFileLock::failed:
        break;
    }
    throw ToolError(kStatusUserError, std::string(kFolderLockFileName) +
                                          ": the tool cannot take the data folder's hold to write in it");
}

// Whether the list and the folder have room for a new group `name`. A group
// that the list names without a file (a crash between the list's write and
// the file's, in an add) takes the file: true then.
bool CheckRoom(const CString& name, GroupListNames& list) {
    const FileState state = ReadListFile(list);
    if (state.kind == FileState::damaged || state.kind == FileState::unreadable)
        throw ToolError(kStatusDamaged, std::string(kGroupListFileName) + ": " + DescribeState(state) +
                                            "; the tool writes no group list over it");
    const int listed = FindGroup(list.Groups(), name);
    if (listed >= 0 && !GroupFileExists(name) && !IsListed(list.Groups(), name, listed))
        return true;
    if (IsListed(list.Groups(), name))
        throw ToolError(kStatusUserError, Quoted(name) + ": the group list has that name already");
    if (list.count >= MAX_GROUPS)
        throw ToolError(kStatusUserError, "the group list is full: it has " + Number(MAX_GROUPS) + " groups");
    return false;
}

// Whether the folder has a file named `name`, letter case aside: the Windows
// file system finds it under either spelling, and the native build refuses
// the name as the Windows build does.
bool FileExistsInAnyCase(const CString& name) {
    if (FileExists(name))
        return true;
    for (const CString& entry : ListCurrentFolder())
        if (SameTextIgnoringCase(entry, name))
            return true;
    return false;
}

}  // namespace

void ThrowHeld() {
    FolderHolder holder;
    std::string who = "another program";
    if (IsFolderHeld(&holder) && !holder.program.IsEmpty())
        who = Shown(holder.program) + " (process " + Number(holder.processId) + ")";
    throw ToolError(kStatusUserError, "the data folder is held by " + who +
                                          ", which works on it; close it and try again");
}

FileState ReadGroupFile(const CString& name, CRecordStore& store, GroupFileView& view, GroupFileReach& reach) {
    // A listed name reaches its file as the file system resolves it, unless that is dangerous.
    if (!IsSafeGroupName(name))
        return {FileState::badName, DescribeNameFault(CheckGroupName(name))};
    if (!GroupFileExists(name))
        return {};
    if (const FileKind kind = GroupFileKind(name); kind != FileKind::file)
        return {FileState::unreadable, DescribeKind(kind) + ", where the group's file should be"};
    const FileRead read = TryLoadGroupFile(name, store, view, reach);
    return StateOf(name, read, [&](FileState& state, bool endOfFile) {
        state.offset = reach.offset;
        state.cause = DescribeGroupDamage(reach, endOfFile, store);
    });
}

void ReadWholeGroup(const CString& name, CRecordStore& store, GroupFileView& view) {
    GroupFileReach reach;
    const FileState state = ReadGroupFile(name, store, view, reach);
    if (state.kind == FileState::ok)
        return;
    const int status = state.kind == FileState::damaged ? kStatusDamaged : kStatusUserError;
    throw ToolError(status, Quoted(name) + ": " + (state.kind == FileState::noFile ? "no such group file" : DescribeState(state)) +
                                (state.kind == FileState::damaged ? " (salvage reads what is readable)" : ""));
}

FileState ReadListFile(GroupListNames& list) {
    list = GroupListNames{};
    if (!FileExists(kGroupListFileName))
        return {};
    GroupListReach reach;
    bool whole = true;  // no bytes after the names that the count gives
    const FileRead read = TryLoadGroupListFile([&](CArchive& ar) {
        ReadGroupList(ar, list.Groups(), list.current, reach);
        whole = ar.IsAtEnd();
    });
    FileState state = StateOf(kGroupListFileName, read, [&](FileState& damaged, bool endOfFile) {
        damaged.offset = reach.part == GroupListReach::name && reach.index == MAX_GROUPS ? 0 : reach.offset;
        damaged.cause = DescribeListDamage(reach, endOfFile);
        list.count = reach.part == GroupListReach::name ? reach.index : 0;  // the names read whole
    });
    if (state.kind == FileState::ok && !whole) {
        // The program does not count such a list as read whole, nor writes over it unasked.
        const uint64_t beyond = state.size > reach.offset ? state.size - reach.offset : 0;
        state = {FileState::damaged, Number(beyond) + " bytes after the names that its count gives", reach.offset,
                 state.size};
    }
    return state;
}

std::string DescribeKind(FileKind kind) {
    switch (kind) {
    case FileKind::none:
        return "nothing";
    case FileKind::file:
        return "a file";
    case FileKind::folder:
        return "a folder";
    case FileKind::pipe:
        return "a FIFO (a named pipe)";
    case FileKind::device:
        return "a device";
    case FileKind::socket:
        return "a socket";
    }
    return "";
}

std::string DescribeState(const FileState& state) {
    switch (state.kind) {
    case FileState::ok:
        return "ok";
    case FileState::noFile:
        return "no file";
    case FileState::badName:
        return "no file: " + state.cause;
    case FileState::damaged:
        return "damaged at byte " + Number(state.offset) + ": " + state.cause;
    case FileState::unreadable:
        return "unreadable: " + state.cause;
    }
    return "";
}

namespace {

// Takes the folder's hold for the tool and, holding it, runs `write` with
// what an add of `name` finds on disk right now: the list, and whether the
// list names the group without a file. `fileThere`: the group's file is
// there already and takes no new one (a file that no list names, listed again).
template <class Write>
void WriteHeld(const CString& name, bool fileThere, Write write) {
    if (const GroupNameFault fault = CheckGroupName(name); fault != GroupNameFault::none)
        throw ToolError(kStatusUserError, Quoted(name) + ": " + DescribeNameFault(fault));
    if (IsFolderHeld())
        ThrowHeld();
    GroupListNames list;
    const auto check = [&] {
        const bool listedWithoutFile = CheckRoom(name, list);
        if (!listedWithoutFile && !fileThere && FileExistsInAnyCase(name))
            throw ToolError(kStatusUserError, Quoted(name) + ": a file of that name is in the folder already");
        if (fileThere && !GroupFileExists(name))
            throw ToolError(kStatusUserError, Quoted(name) + ": no such group file");
        return listedWithoutFile;
    };
    check();
    CFileLock hold;
    TakeHold(hold);
    // Held now: nothing else writes the folder. What was true before may not
    // be: the list as it is on disk right now.
    const bool listedWithoutFile = check();
    SweepSaveLeftovers();
    write(list, listedWithoutFile);
}

}  // namespace

void AddGroup(const CString& name, CRecordStore& store, GroupFileView& view) {
    WriteHeld(name, false, [&](GroupListNames& list, bool listedWithoutFile) {
        if (listedWithoutFile)
            SaveGroupFile(name, store, view);
        else
            AddGroupToList(list, name, store, view);
    });
}

void ListGroupFileAgain(const CString& name) {
    WriteHeld(name, true, [&](GroupListNames& list, bool listedWithoutFile) {
        if (listedWithoutFile)
            throw ToolError(kStatusUserError, Quoted(name) + ": the group list names it already");
        ListGroupFile(list, name);
    });
}

void SaveOverGroup(const CString& name, CRecordStore& store, GroupFileView& view) {
    if (IsFolderHeld())
        ThrowHeld();
    CFileLock hold;
    TakeHold(hold);
    // Held, before anything is written: a group whose changes the program has
    // journalled and not yet saved is refused there (SaveListedGroup), as its
    // next start applies them, not the tool.
    SweepSaveLeftovers();
    switch (SaveListedGroup(hold, name, store, view)) {
    case ListedGroupResult::saved:
        return;
    case ListedGroupResult::notHeld:
        ThrowHeld();
    case ListedGroupResult::notListed:
        throw ToolError(kStatusUserError, Quoted(name) + ": no such group in the group list");
    case ListedGroupResult::noOwnFile:
        throw ToolError(kStatusUserError, Quoted(name) + ": the group has no file of its own to write");
    case ListedGroupResult::journalPending:
        throw ToolError(kStatusUserError, Quoted(name) + ": its journal (fileconfig.journal) holds changes not yet in "
                                          "its file; start Tolvek on this folder, which applies them, then write again");
    }
}
