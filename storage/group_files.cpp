#include "storage/group_files.h"

#include "framework/portable/exceptions.h"
#include "framework/portable/wide_text.h"
#include "storage/group_list_file.h"
#include "storage/journal.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

// The one way to work on a file: opens `name` for reading (load) or for a safe
// save (store), runs `run` on an archive over it, then closes the archive
// (writing out its buffer) and the file (committing a save). An exception
// leaves both unclosed: a save is dropped, and the file keeps what it held.
// `beforeCommit` runs once the archive is closed and before the file is
// (for a save: before it takes the target's place).
void WithArchive(CFile& file, const char* name, CArchive::Mode mode, const ArchiveRun& run,
                 const std::function<void()>& beforeCommit = {}) {
    file.Open(name, mode == CArchive::load ? CFile::modeRead : CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, mode);
    run(ar);
    ar.Close();
    if (beforeCommit)
        beforeCommit();
    file.Close();
}

void WithArchive(const char* name, CArchive::Mode mode, const ArchiveRun& run) {
    CFile file;
    WithArchive(file, name, mode, run);
}

// Every name read from a file of the folder passes here before it reaches the
// file system.
void RefuseUnsafe(const char* name) {
    if (!IsSafeGroupName(name))
        throw CFileException(CFileException::badPath, 123, name);  // 123: the name's syntax is wrong
}

// The name under which the folder holds group `name`'s file: the name itself
// where the file system finds it (on Windows under any letter case), else
// the one entry of the folder that differs from it only in letter case, as
// Windows would find it (natively: a crash in a rename by letter case leaves
// "BETA" for "Beta"); the name itself when there is none.
CString OnDisk(const char* name) {
    if (FileExists(name) || !IsSafeGroupName(name))
        return name;
    for (const CString& entry : ListCurrentFolder())
        if (SameTextIgnoringCase(entry, name))
            return entry;
    return name;
}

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
    for (const char* name : kFolderOwnFileNames)
        if (GetFileIdentity(name, identity))
            own.push_back(identity);
    if (GetFileIdentity(GetModuleFilePath(), identity))
        own.push_back(identity);
    return own;
}

// The group file that `name` reaches, as GroupFileExists tells it.
Reached GroupFileOf(const char* groupName, const std::vector<FileIdentity>& own) {
    Reached reached;
    if (!IsSafeGroupName(groupName))
        return reached;
    const CString name = OnDisk(groupName);
    if (!FileExists(name))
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

FileKind GroupFileKind(const char* name) { return IsSafeGroupName(name) ? KindOfFile(OnDisk(name)) : FileKind::none; }

std::vector<int> SharedFiles(const GroupList& groups, std::vector<bool>* ownFiles) {
    const int count = groups.Count() < MAX_GROUPS ? groups.Count() : MAX_GROUPS;
    const std::vector<Reached> files = GroupFilesOf(groups, count);
    std::vector<int> shared;
    for (int i = 0; i < count; ++i)
        shared.push_back(EarlierWithTheSameFile(groups, i, files));
    if (ownFiles) {
        ownFiles->clear();
        for (int i = 0; i < count; ++i)
            ownFiles->push_back(files[i].exists && shared[i] < 0);
    }
    return shared;
}

bool HasOwnFile(const GroupList& groups, int index) {
    if (!groups.Holds(index))
        return false;
    const std::vector<Reached> files = GroupFilesOf(groups, index + 1);
    return files[index].exists && EarlierWithTheSameFile(groups, index, files) < 0;
}

namespace {

// The codec over an open archive, the view told when it begins and ends.
void RunGroupCodec(CArchive& ar, CRecordStore& store, GroupFileView& view, GroupFileReach* reach) {
    view.BeginProgress();
    struct End {
        GroupFileView& view;
        ~End() { view.EndProgress(); }
    } end{view};
    if (reach)
        LoadGroupKeepingReach(ar, store, view, *reach);
    else
        SerializeGroup(ar, store, view);
}

// The group's file under `name`, stored from the codec's run: over the file
// it has under another letter case, never beside it.
void WriteGroupFile(const char* name, const ArchiveRun& run) {
    RefuseUnsafe(name);
    WithArchive(OnDisk(name), CArchive::store, run);
}

}  // namespace

void LoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view, GroupFileReach* reach) {
    RefuseUnsafe(name);
    WithArchive(OnDisk(name), CArchive::load, [&](CArchive& ar) { RunGroupCodec(ar, store, view, reach); });
}

void SaveGroupFile(const char* name, CRecordStore& store, GroupFileView& view) {
    WriteGroupFile(name, [&](CArchive& ar) { RunGroupCodec(ar, store, view, nullptr); });
}

FileFingerprint LoadGroupFileFingerprinted(const char* name, CRecordStore& store, GroupFileView& view) {
    RefuseUnsafe(name);
    FingerprintingFile file;
    WithArchive(file, OnDisk(name), CArchive::load, [&](CArchive& ar) { RunGroupCodec(ar, store, view, nullptr); },
                [&file] { file.ReadToEnd(); });
    return file.Fingerprint();
}

void SaveGroupFileFingerprinted(const char* name, CRecordStore& store, GroupFileView& view,
                                const std::function<void(const FileFingerprint&)>& beforeCommit) {
    RefuseUnsafe(name);
    FingerprintingFile file;
    WithArchive(file, OnDisk(name), CArchive::store, [&](CArchive& ar) { RunGroupCodec(ar, store, view, nullptr); },
                [&] { beforeCommit(file.Fingerprint()); });
}

bool FingerprintOfFile(const char* name, FileFingerprint& fingerprint) {
    FingerprintingFile file;
    if (!IsSafeGroupName(name) || !file.Open(OnDisk(name), CFile::modeRead))
        return false;
    try {
        file.ReadToEnd();
    } catch (const CException&) {
        return false;
    }
    fingerprint = file.Fingerprint();
    file.Close();
    return true;
}

void LoadGroupListFile(const ArchiveRun& run) { WithArchive(kGroupListFileName, CArchive::load, run); }

namespace {

template <class Load>
FileRead TryLoad(Load load) {
    try {
        load();
    } catch (const CArchiveException& e) {
        return {FileRead::damaged, e.m_cause == CArchiveException::endOfFile, CString()};
    } catch (const CFileException& e) {
        return {FileRead::unreadable, false, e.GetErrorMessage()};
    }
    return {};
}

}  // namespace

FileRead TryLoadGroupFile(const char* name, CRecordStore& store, GroupFileView& view, GroupFileReach& reach) {
    return TryLoad([&] { LoadGroupFile(name, store, view, &reach); });
}

FileRead TryLoadGroupListFile(const ArchiveRun& run) {
    return TryLoad([&] { LoadGroupListFile(run); });
}

uint64_t FolderFileSize(const char* name) {
    CFile file;
    if ((std::strcmp(name, kGroupListFileName) != 0 && !IsSafeGroupName(name)) || !file.Open(OnDisk(name), CFile::modeRead))
        return 0;
    const uint64_t size = file.GetRemainingLength();
    file.Close();
    return size;
}

namespace {

// The group codec reads `name` past its property count: a group file, whole or damaged.
bool ReadsAsGroupFile(const char* name) {
    struct NoView : GroupFileView {
        void SetProgress(int) override {}
        int ColumnWidth(int) override { return 0; }
    } view;
    const auto store = std::make_unique<CRecordStore>();
    GroupFileReach reach;
    try {
        LoadGroupFile(name, *store, view, &reach);
    } catch (const CException&) {
        return reach.part != GroupFileReach::propertyCount;
    }
    return true;
}

// `name` less the dots and spaces at its end, which Windows drops.
CString WithoutTrailingDots(const char* name) {
    size_t length = std::strlen(name);
    while (length > 0 && (name[length - 1] == '.' || name[length - 1] == ' '))
        --length;
    return CString(name, static_cast<int>(length));
}

// The identities of the program's own files and of the files the list's groups reach.
std::vector<FileIdentity> OwnAndListedFiles(const GroupList& groups) {
    std::vector<FileIdentity> known = OwnFiles();
    FileIdentity identity;
    for (int i = 0; groups.Holds(i); ++i)
        if (IsSafeGroupName(groups[i]) && GetFileIdentity(OnDisk(groups[i]), identity))
            known.push_back(identity);
    return known;
}

// A name of the folder that the program keeps for itself or for a group.
bool IsNameOfTheFolder(const char* name, const GroupList& groups) {
    return FolderOwnFileOf(name) >= 0 || IsSaveTempName(name) || IsListed(groups, name);
}

}  // namespace

bool IsFolderFile(const char* path) {
    GroupListNames list;
    ReadGroupListFile(list.Groups(), list.current);
    // The folder part as the file system takes it ("sub/..", "./"), the name
    // part as Windows resolves it, letter case aside.
    const size_t folderLength = FolderLength(path);
    const CString folder = folderLength == 0 ? CString(".") : CString(path, static_cast<int>(folderLength)) + ".";
    // A path from outside the program is UTF-8: its name compares in the code page.
    const CString name = WithoutTrailingDots(IsOutsidePath(path) && folderLength == 0 ? ProgramFileName(path + 1)
                                             : IsOutsidePath(path)                   ? ProgramFileName(path + folderLength)
                                                                                     : CString(path + folderLength));
    const std::vector<CString> entries = ListCurrentFolder();
    std::vector<CString> reached;  // the names under which the folder holds the file that `path` reaches
    if (IsSameFile(folder, ".")) {
        if (IsNameOfTheFolder(name, list.Groups()))
            return true;
        for (const CString& entry : entries)
            if (SameTextIgnoringCase(entry, name))
                reached.push_back(entry);
    }
    FileIdentity target, identity;
    if (GetFileIdentity(path, target)) {
        const std::vector<FileIdentity> own = OwnAndListedFiles(list.Groups());
        if (std::find(own.begin(), own.end(), target) != own.end())
            return true;
        for (const CString& entry : entries)
            if (GetFileIdentity(entry, identity) && identity == target)
                reached.push_back(entry);
    }
    for (const CString& entry : reached)
        if (IsNameOfTheFolder(entry, list.Groups()) || (IsSafeGroupName(entry) && ReadsAsGroupFile(entry)))
            return true;
    return false;
}

std::vector<CString> UnlistedGroupFiles() {
    GroupListNames list;
    ReadGroupListFile(list.Groups(), list.current);
    const std::vector<FileIdentity> known = OwnAndListedFiles(list.Groups());
    FileIdentity identity;
    std::vector<CString> unlisted;
    for (const CString& entry : ListCurrentFolder()) {
        if (IsNameOfTheFolder(entry, list.Groups()) || !IsSafeGroupName(entry) || KindOfFile(entry) != FileKind::file ||
            (GetFileIdentity(entry, identity) && std::find(known.begin(), known.end(), identity) != known.end()))
            continue;
        if (ReadsAsGroupFile(entry))
            unlisted.push_back(entry);
    }
    std::sort(unlisted.begin(), unlisted.end(),
              [](const CString& a, const CString& b) { return std::strcmp(a, b) < 0; });
    return unlisted;
}

bool SaveOutsideFolder(const char* path, const std::function<void(CFile&)>& write) {
    if (IsFolderFile(path))
        return false;
    CFile file;
    file.Open(path, CFile::modeCreate | CFile::modeWrite);
    write(file);
    file.Close();
    return true;
}

OutsideRead ReadOutsideFolder(const char* path, std::string& bytes, uint64_t limit) {
    bytes.clear();
    if (IsFolderFile(path))
        return OutsideRead::folderFile;
    CFile file;
    file.Open(path, CFile::modeRead);
    const uint64_t size = file.GetRemainingLength();
    if (size > limit)
        return OutsideRead::tooLarge;
    bytes.resize(static_cast<size_t>(size));
    bytes.resize(file.Read(bytes.data(), static_cast<unsigned>(size)));
    file.Close();
    return OutsideRead::read;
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

using RenameNote = GroupListOnDisk::RenameNote;

// The two names of the rename's note: `finished` when it was read whole,
// `damaged` when it cannot be decoded (cut short, a length it does not
// hold, bytes after the names) or a folder stands in its place, `unread`
// when it cannot be opened (another program holds it).
RenameNote ReadRenameNote(CString& oldName, CString& newName) {
    if (KindOfFile(kRenameNoteFileName) != FileKind::file)
        return RenameNote::damaged;
    bool whole = false;
    try {
        WithArchive(kRenameNoteFileName, CArchive::load, [&](CArchive& ar) {
            ar >> oldName >> newName;
            whole = ar.IsAtEnd();
        });
    } catch (const CArchiveException&) {
        return RenameNote::damaged;
    } catch (const CException&) {
        return RenameNote::unread;
    }
    return whole ? RenameNote::finished : RenameNote::damaged;
}

// A crash between the moves of a rename and the list's write left the file
// under one name and the list with the other, or the file under the passage
// name of a rename by letter case: the file is brought to the new name when
// it got that far, and the list follows the file (the name is listed again
// should the list have lost both). A note that cannot be read changes
// nothing and stays for a start that can; a note that names what can be no
// group's file (another folder, one of the program's own files) moves nothing
// and puts no name in the list.
RenameNote BringRenameToItsEnd(const GroupList& groups, bool& changed) {
    changed = false;
    CString oldName, newName;
    const RenameNote read = ReadRenameNote(oldName, newName);
    if (read != RenameNote::finished)
        return read;
    const CString passage = RenamePassageName(newName);
    // Neither name may reach one of the program's own files under another
    // name (a short alias): the file system would move that file, or the list
    // would name it.
    const std::vector<FileIdentity> own = OwnFiles();
    const auto reachesOwnFile = [&own](const char* name) {
        FileIdentity identity;
        return GetFileIdentity(name, identity) && std::find(own.begin(), own.end(), identity) != own.end();
    };
    if (!IsSafeGroupName(oldName) || !IsPlainGroupName(newName) || reachesOwnFile(oldName) ||
        reachesOwnFile(newName))
        return RenameNote::refused;
    if (FileExists(passage) && !FileExists(newName))
        CFile::Rename(passage, newName);
    // Both names reach the file when only the letter case changes (on a file
    // system that ignores it): the list names it either way and stays.
    if (FileExists(newName) && FileExists(oldName))
        return RenameNote::finished;
    const bool moved = FileExists(newName);
    const CString& other = moved ? oldName : newName;
    const CString& kept = moved ? newName : oldName;
    for (int i = 0; groups.Holds(i); ++i) {
        if (groups[i] == other) {
            groups[i] = kept;
            changed = true;
        }
    }
    if (!changed && FindGroup(groups, kept) < 0 && FileExists(kept))
        changed = AppendGroupName(groups, kept);
    return RenameNote::finished;
}

}  // namespace

GroupListOnDisk::RenameNote GroupListOnDisk::ReadAtStartUp(const GroupList& groups, int32_t& current) {
    m_present = FileExists(kGroupListFileName);
    m_readWhole = !m_present || ReadGroupListFile(groups, current, false);
    m_seen = CopyOfGroupList(groups, current);
    SweepSaveLeftovers();
    if (!FileExists(kRenameNoteFileName))
        return RenameNote::none;
    RenameNote note = RenameNote::none;
    try {
        bool changed = false;
        note = BringRenameToItsEnd(groups, changed);
        if (note != RenameNote::finished)
            return note;  // the note stays
        if (changed)
            Write(groups, current);
        RemoveFile(kRenameNoteFileName);
    } catch (const CException&) {
        // The file could not move or the list could not be written: the note
        // finishes the rename next time.
    }
    return note;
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

void SweepSaveLeftovers() {
    for (const CString& entry : ListCurrentFolder())
        if (IsSaveLeftoverName(entry))
            RemoveFile(entry);
}

GroupListOnDisk::RenameNote ReadRenameNoteState() {
    if (!FileExists(kRenameNoteFileName))
        return RenameNote::none;
    CString oldName, newName;
    return ReadRenameNote(oldName, newName);
}

void WriteGroupListFile(const GroupList& groups, int32_t current) {
    WithArchive(kGroupListFileName, CArchive::store, [&](CArchive& ar) { WriteGroupList(ar, groups, current); });
}

namespace {

// The one order of an add, for both programs: the name in the list and the
// list written (`writeList`), then the file (`run`). A file that cannot be
// written takes the name off the list again.
template <class WriteList>
void AddListedThenFile(const GroupList& groups, const CString& name, WriteList writeList, const ArchiveRun& run) {
    const int index = groups.Count();
    AppendGroupName(groups, name);
    try {
        writeList();
        if (run)
            WriteGroupFile(name, run);
    } catch (...) {
        RemoveGroupName(groups, index);
        try {
            writeList();
        } catch (...) {
            // The list on disk may name the group, which has no file: `check` names it.
        }
        throw;
    }
}

}  // namespace

AddGroupResult AddNewGroup(const GroupList& groups, int32_t current, GroupListOnDisk& list) {
    if (groups.Count() < 0 || groups.Count() >= MAX_GROUPS)
        return AddGroupResult::full;
    if (FileExists(kNewGroupName) || IsListed(groups, kNewGroupName))
        return AddGroupResult::nameTaken;
    AddListedThenFile(
        groups, kNewGroupName, [&] { list.Write(groups, current); },
        [](CArchive& ar) { ar << int32_t{0} << int32_t{0}; });
    return AddGroupResult::added;
}

AddOutcome AddGroupFromStore(const GroupList& groups, int32_t current, GroupListOnDisk& list, const CString& name,
                             CRecordStore& store, GroupFileView& view) {
    if (groups.Count() < 0 || groups.Count() >= MAX_GROUPS)
        return {AddGroupResult::full};
    if (const GroupNameFault fault = CheckGroupName(name); fault != GroupNameFault::none)
        return {AddGroupResult::badName, fault};
    if (IsListed(groups, name))
        return {AddGroupResult::nameTaken};
    if (FileExists(name))
        return {AddGroupResult::fileNameTaken};
    AddListedThenFile(
        groups, name, [&] { list.Write(groups, current); },
        [&](CArchive& ar) { RunGroupCodec(ar, store, view, nullptr); });
    return {AddGroupResult::added};
}

void AddGroupToList(GroupListNames& list, const CString& name, CRecordStore& store, GroupFileView& view) {
    AddListedThenFile(
        list.Groups(), name, [&] { WriteGroupListFile(list.Groups(), list.current); },
        [&](CArchive& ar) { RunGroupCodec(ar, store, view, nullptr); });
}

void ListGroupFile(GroupListNames& list, const CString& name) {
    AddListedThenFile(
        list.Groups(), name, [&] { WriteGroupListFile(list.Groups(), list.current); }, nullptr);
}

ListedGroupResult SaveListedGroup(const CFileLock& hold, const CString& name, CRecordStore& store,
                                  GroupFileView& view) {
    if (!hold.Holds())
        return ListedGroupResult::notHeld;
    GroupListNames list;
    ReadGroupListFile(list.Groups(), list.current, false);
    const int index = FindGroup(list.Groups(), name);
    if (index < 0)
        return ListedGroupResult::notListed;
    if (!HasOwnFile(list.Groups(), index))
        return ListedGroupResult::noOwnFile;
    if (JournalPendingFor(list.Groups(), name))
        return ListedGroupResult::journalPending;
    SaveGroupFile(name, store, view);
    return ListedGroupResult::saved;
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
    // The note is one of the program's own files now, under every name the
    // file system gives it (a short alias): neither name may reach it.
    const bool oldIsTheNote = IsSameFile(oldName, kRenameNoteFileName);
    if (oldIsTheNote || (FileExists(newName) && !IsSameFile(oldName, newName))) {
        RemoveFile(kRenameNoteFileName);
        return {oldIsTheNote ? RenameGroupResult::unusableOldName : RenameGroupResult::fileNameTaken};
    }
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
    const bool ownFile = HasOwnFile(groups, index);
    const CString name = groups[index];
    const int32_t current = currentGroup;
    RemoveGroupName(groups, index);
    if (index < currentGroup)
        --currentGroup;
    const auto putBack = [&] {
        InsertGroupName(groups, index, name);
        currentGroup = current;
    };
    try {
        list.Write(groups, currentGroup);
    } catch (...) {
        putBack();
        throw;
    }
    long error = 0;
    if (ownFile && !RemoveFile(OnDisk(name), &error)) {
        putBack();
        list.Write(groups, currentGroup);
        return {DeleteGroupResult::fileKept, error};
    }
    return {DeleteGroupResult::deleted};
}
