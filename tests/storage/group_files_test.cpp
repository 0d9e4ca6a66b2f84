// The file operations on groups on the real file system (POSIX natively,
// Windows or Wine in the Windows build), each test in a fresh folder: adding,
// renaming and deleting a group's file with its entry, and the group list file.
#include "storage/group_files.h"

#include "core/unread_group_list.h"
#include "framework/portable/exceptions.h"
#include "storage/folder_findings.h"
#include "storage/folder_hold.h"
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/std_string.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A file that may be read but not written (the list write refused).
void MakeReadOnly(const char* name) {
#ifdef _WIN32
    ::SetFileAttributesA(name, FILE_ATTRIBUTE_READONLY);
#else
    ::chmod(name, 0444);
#endif
}

// The codec's view that counts how a load or save told it of the run.
struct CountingView : GroupFileView {
    int begun = 0, ended = 0, lastProgress = -1;
    void BeginProgress() override { ++begun; }
    void EndProgress() noexcept override { ++ended; }
    void SetProgress(int position) override { lastProgress = position; }
    int ColumnWidth(int) override { return 77; }
};

// A group list in a store of its own, in a fresh folder.
class GroupFiles : public testing::Test {
protected:
    void List(const Names& names) {
        store->m_groupCount = static_cast<int32_t>(names.size());
        for (int i = 0; i < MAX_GROUPS; ++i)
            store->m_groups[i] = i < store->m_groupCount ? names[i].c_str() : "";
    }
    // The names in use, then the first free slot (which must stay empty).
    Names Listed() const {
        Names names;
        for (int i = 0; i < store->m_groupCount; ++i)
            names.push_back(StdString(store->m_groups[i]));
        if (store->m_groupCount < MAX_GROUPS) {
            std::string free = "(free:";
            free.append(StdString(store->m_groups[store->m_groupCount])).append(")");
            names.push_back(free);
        }
        return names;
    }
    RenameOutcome Rename(int index, const char* name) { return RenameGroup(store->Groups(), index, name, 0, disk); }
    AddGroupResult Add() { return AddNewGroup(store->Groups(), 0, disk); }
    DeleteOutcome Delete(int index, int32_t& open) { return DeleteGroup(store->Groups(), index, open, disk); }
    // What the group list file names now.
    Names OnDisk() const {
        GroupListNames list;
        ReadGroupListFile(list.Groups(), list.current);
        Names names;
        for (int i = 0; i < list.count; ++i)
            names.push_back(StdString(list.names[i]));
        return names;
    }

    TempFolder m_folder;
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
    GroupListOnDisk disk;
};

TEST_F(GroupFiles, AddIsRefusedWhenTheListIsFullOrTheNameTaken) {
    Names full;
    for (int i = 0; i < MAX_GROUPS; ++i)
        full.push_back(std::string(1, 'G').append(std::to_string(i)));
    List(full);
    EXPECT_EQ(Add(), AddGroupResult::full);
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);

    // A group of that name whose file has gone still has the name.
    List({"A", "new group"});
    EXPECT_EQ(Add(), AddGroupResult::nameTaken);
    EXPECT_EQ(Listed(), (Names{"A", "new group", "(free:)"}));
}

TEST_F(GroupFiles, AddWritesTheEmptyGroupOrAddsNothing) {
    List({"A"});
    EXPECT_EQ(Add(), AddGroupResult::added);
    EXPECT_EQ(Listed(), (Names{"A", "New Group", "(free:)"}));
    EXPECT_EQ(TempFolder::Get("New Group"), std::string(8, '\0'));
    EXPECT_EQ(Add(), AddGroupResult::nameTaken);
}

TEST_F(GroupFiles, RenameChecksTheNameBeforeTouchingAnyFile) {
    List({"A", "Bb", "C:x"});
    const std::string tooLong(256, 'n');
    struct Case {
        int index;
        const char* name;
        RenameGroupResult result;
        GroupNameFault fault;
    };
    const Case cases[] = {
        {0, "A", RenameGroupResult::unchanged, GroupNameFault::none},
        {3, "D", RenameGroupResult::unchanged, GroupNameFault::none},  // no such group
        {0, "", RenameGroupResult::badName, GroupNameFault::empty},
        {0, "..\\A", RenameGroupResult::badName, GroupNameFault::reservedCharacter},
        {0, "COM3", RenameGroupResult::badName, GroupNameFault::deviceName},
        {0, "A.", RenameGroupResult::badName, GroupNameFault::trailingDotOrSpace},
        {2, "D", RenameGroupResult::unusableOldName, GroupNameFault::none},
        {0, "bB", RenameGroupResult::nameTaken, GroupNameFault::none},
        {0, "C:X", RenameGroupResult::badName, GroupNameFault::reservedCharacter},
        {0, tooLong.c_str(), RenameGroupResult::badName, GroupNameFault::tooLong},
    };
    for (const Case& c : cases) {
        const RenameOutcome outcome = Rename(c.index, c.name);
        EXPECT_EQ(outcome.result, c.result) << c.index << " to \"" << c.name << '"';
        EXPECT_EQ(outcome.fault, c.fault) << c.index << " to \"" << c.name << '"';
        EXPECT_EQ(Listed(), (Names{"A", "Bb", "C:x", "(free:)"}));
    }
}

TEST_F(GroupFiles, RenameWhoseFileCannotBeMovedChangesNothing) {
    List({"A", "B"});  // A has no file here
    EXPECT_THROW(Rename(0, "Z"), CFileException);
    EXPECT_EQ(Listed(), (Names{"A", "B", "(free:)"}));
}

TEST_F(GroupFiles, DeleteRemovesTheEntryAndTheOpenIndexFollowsItsGroup) {
    struct Case {
        int deleted;
        int open;
        Names left;
        int openAfter;
    };
    const Case cases[] = {
        {0, 2, {"B", "C", "D"}, 1},  // before the open group: it moves up
        {1, 2, {"A", "C", "D"}, 1},
        {3, 2, {"A", "B", "C"}, 2},  // after it: nothing moves
        {2, 2, {"A", "B", "D"}, 2},  // the open one itself (the caller opened another)
        {0, 7, {"B", "C", "D"}, 6},  // an index beyond the list stays beyond it
    };
    for (const Case& c : cases) {
        List({"A", "B", "C", "D"});
        int32_t open = c.open;
        EXPECT_EQ(Delete(c.deleted, open).result, DeleteGroupResult::deleted);
        Names expected = c.left;
        expected.push_back("(free:)");
        EXPECT_EQ(Listed(), expected) << "deleted " << c.deleted;
        EXPECT_EQ(open, c.openAfter) << "deleted " << c.deleted;
    }
    int32_t open = 0;
    EXPECT_EQ(Delete(4, open).result, DeleteGroupResult::notListed);
    EXPECT_EQ(Delete(-1, open).result, DeleteGroupResult::notListed);
}

TEST_F(GroupFiles, RenameMovesTheFileAndDeleteRemovesIt) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("B", "b's records");
    List({"A", "B"});
    EXPECT_EQ(Rename(0, "Z").result, RenameGroupResult::renamed);
    EXPECT_EQ(Listed(), (Names{"Z", "B", "(free:)"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "Z", "fileconfig.ctrl"}));
    EXPECT_EQ(TempFolder::Get("Z"), "a's records");
    EXPECT_EQ(Rename(1, "Z").result, RenameGroupResult::nameTaken);
    TempFolder::Put("stray", "not a group");
    EXPECT_EQ(Rename(1, "stray").result, RenameGroupResult::fileNameTaken);
    EXPECT_EQ(TempFolder::Get("stray"), "not a group");

    int32_t open = 1;
    EXPECT_EQ(Delete(0, open).result, DeleteGroupResult::deleted);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "fileconfig.ctrl", "stray"}));
}

// Two entries that reach one file: the later one has no file of its own, so
// that deleting or renaming it never touches the earlier group's file.
TEST_F(GroupFiles, ALaterEntryOfTheSameFileHasNoFileOfItsOwn) {
    TempFolder::Put("Home", "home's records");
    List({"Home", "Work", "Home"});
    EXPECT_TRUE(HasOwnFile(store->Groups(), 0));
    EXPECT_FALSE(HasOwnFile(store->Groups(), 1));  // no file at all
    EXPECT_EQ(SharedFiles(store->Groups()), (std::vector<int>{-1, -1, 0}));
    EXPECT_FALSE(HasOwnFile(store->Groups(), 2));
    EXPECT_EQ(Rename(2, "Other").result, RenameGroupResult::unusableOldName);
    int32_t open = 0;
    EXPECT_EQ(Delete(2, open).result, DeleteGroupResult::deleted);
    EXPECT_EQ(Listed(), (Names{"Home", "Work", "(free:)"}));
    EXPECT_EQ(TempFolder::Get("Home"), "home's records");
}

// Every change writes the list at once: the list on disk names exactly the
// groups, and keeps the names another program added to it meanwhile.
TEST_F(GroupFiles, EveryChangeWritesTheListKeepingWhatAnotherProgramAdded) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
    disk.ReadAtStartUp(store->Groups(), store->m_currentGroup);
    EXPECT_EQ(Add(), AddGroupResult::added);
    EXPECT_EQ(OnDisk(), (Names{"A", "New Group"}));
    EXPECT_EQ(Rename(1, "B").result, RenameGroupResult::renamed);
    EXPECT_EQ(OnDisk(), (Names{"A", "B"}));

    // Another program adds "Imported" to the list file.
    TempFolder::Put("Imported", "imported records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(3, 0, {"A", "B", "Imported"}));
    int32_t open = 0;
    EXPECT_EQ(Delete(0, open).result, DeleteGroupResult::deleted);
    EXPECT_EQ(OnDisk(), (Names{"B", "Imported"}));
    EXPECT_EQ(Listed(), (Names{"B", "Imported", "(free:)"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "Imported", "fileconfig.ctrl"}));
}

// A list write that fails undoes the rename: the file and the entry keep the
// old name, and the list on disk names them.
TEST_F(GroupFiles, RenameWhoseListCannotBeWrittenKeepsTheOldName) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
    disk.ReadAtStartUp(store->Groups(), store->m_currentGroup);
    MakeReadOnly("fileconfig.ctrl");
    EXPECT_THROW(Rename(0, "Z"), CFileException);
    EXPECT_EQ(Listed(), (Names{"A", "(free:)"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl"}));
    EXPECT_EQ(TempFolder::Get("A"), "a's records");
    EXPECT_EQ(OnDisk(), Names{"A"});
}

// A crash between the move of a rename's file and the list's write: the next
// start finds the note of the rename and brings the list to the file.
TEST_F(GroupFiles, RenameInterruptedByACrashIsBroughtToItsEnd) {
    struct Case {
        const char* what;
        const char* fileAt;  // where the records are when the program stops
        const char* listed;  // what the list file names
        const char* after;   // what the list names after the next start
    };
    const Case cases[] = {
        {"before the move", "Beta", "Beta", "Beta"},
        {"after the move", "Gamma", "Beta", "Gamma"},
        {"after the list", "Gamma", "Gamma", "Gamma"},
        {"in the passage of a case rename", nullptr, "Beta", "Gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string passage = StdString(RenamePassageName("Gamma"));
        TempFolder::Put(c.fileAt ? c.fileAt : passage.c_str(), "beta's records");
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 1, {"Alpha", c.listed}));
        TempFolder::Put("fileconfig.rename", FileBytes().Str("Beta").Str("Gamma").String());
        auto list = std::make_unique<CRecordStore>();
        GroupListOnDisk onDisk;
        onDisk.ReadAtStartUp(list->Groups(), list->m_currentGroup);
        EXPECT_EQ(StdString(list->m_groups[1]), c.after);
        EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"Alpha", c.after}));
        EXPECT_EQ(TempFolder::Get(c.after), "beta's records");
        EXPECT_EQ(TempFolder::Names(), (Names{c.after, "fileconfig.ctrl"}));
    }
}

// The list is written before the file goes: a list that cannot be written
// keeps the group, its entry and its file.
TEST_F(GroupFiles, DeleteWritesTheListBeforeTheFileGoes) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"A", "B"}));
    disk.ReadAtStartUp(store->Groups(), store->m_currentGroup);
    MakeReadOnly("fileconfig.ctrl");
    int32_t open = 1;
    EXPECT_THROW(Delete(0, open), CFileException);
    EXPECT_EQ(Listed(), (Names{"A", "B", "(free:)"}));
    EXPECT_EQ(open, 1);
    EXPECT_EQ(TempFolder::Get("A"), "a's records");
    EXPECT_EQ(OnDisk(), (Names{"A", "B"}));
}

// Start-up over the list "Alpha", "Beta" and a note of a rename from `oldName`
// to `newName` refuses the note: the list and the note stay as they were.
void ExpectNoteLeftAlone(const char* oldName, const char* newName) {
    const std::string list = GroupListBytes(2, 0, {"Alpha", "Beta"});
    const std::string note = FileBytes().Str(oldName).Str(newName).String();
    TempFolder::Put("fileconfig.ctrl", list);
    TempFolder::Put("fileconfig.rename", note);
    auto read = std::make_unique<CRecordStore>();
    GroupListOnDisk onDisk;
    EXPECT_EQ(onDisk.ReadAtStartUp(read->Groups(), read->m_currentGroup), GroupListOnDisk::RenameNote::refused);
    EXPECT_EQ(StdString(read->m_groups[1]), "Beta");
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), list);
    EXPECT_EQ(TempFolder::Get("fileconfig.rename"), note);
}

// A note whose names would reach beyond the folder or one of the program's
// own files is left alone: nothing moves, and the list takes no such name.
TEST_F(GroupFiles, RenameNoteNamingWhatCanBeNoGroupIsLeftAlone) {
    struct Case {
        const char* oldName;
        const char* newName;
    };
    const Case cases[] = {
        {"Beta", "..\\evil"},
        {"Beta", "../evil"},
        {"Beta", "/tmp/evil"},
        {"Beta", "C:\\evil"},
        {"Beta", "fileconfig.ctrl"},
        {"Beta", "FILECONFIG.LOCK"},
        {"../Beta", "Gamma"},
        {"fileconfig.ctrl", "Gamma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldName) + " -> " + c.newName);
        TempFolder folder;
        TempFolder::Put("Beta", "beta's records");
        TempFolder::Put(StdString(RenamePassageName("evil")).c_str(), "a passage");
        ExpectNoteLeftAlone(c.oldName, c.newName);
        EXPECT_EQ(TempFolder::Get("Beta"), "beta's records");
        EXPECT_EQ(TempFolder::Names().size(), 4u);
    }
}

// The file got its new name and the list lost the old one (a group without a
// file is dropped when chosen): the next start lists the group again.
TEST_F(GroupFiles, RenameNoteListsTheFileAgainWhenTheListNamesNeither) {
    TempFolder::Put("Beta2", "beta's records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Alpha"}));
    TempFolder::Put("fileconfig.rename", FileBytes().Str("Beta").Str("Beta2").String());
    EXPECT_EQ(disk.ReadAtStartUp(store->Groups(), store->m_currentGroup), GroupListOnDisk::RenameNote::finished);
    EXPECT_EQ(Listed(), (Names{"Alpha", "Beta2", "(free:)"}));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"Alpha", "Beta2"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"Beta2", "fileconfig.ctrl"}));
}

// What crashed saves of the list and of the listed groups left goes at start-up.
TEST_F(GroupFiles, StartUpRemovesTheLeftoversOfCrashedSaves) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
    // Of the list, the note, a listed group, a group no list names, and one
    // whose attempts do not begin at 0 (a hand-made partial save).
    for (const char* target : {"fileconfig.ctrl", "fileconfig.rename", "A", "Unlisted"})
        for (unsigned attempt : {0u, 1u})
            TempFolder::Put(StdString(SaveTempName(target, attempt)).c_str(), "half a save");
    TempFolder::Put(StdString(SaveTempName("Other", 7)).c_str(), "half a save");
    TempFolder::Put(StdString(RenamePassageName("A")).c_str(), "a passage");  // maybe the only copy of a group
    disk.ReadAtStartUp(store->Groups(), store->m_currentGroup);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", StdString(RenamePassageName("A"))}));
}

// A note that cannot be decoded, or a folder in its place, is damaged, never
// held: start-up leaves it and moves nothing, and says which.
TEST_F(GroupFiles, RenameNoteThatCannotBeDecodedIsDamagedNotHeld) {
    struct Case {
        const char* name;
        std::string note;  // empty: a folder in its place
        GroupListOnDisk::RenameNote state;
    };
    const Case cases[] = {
        {"garbage", "not a note at all", GroupListOnDisk::RenameNote::damaged},
        {"a length of 2 GB", FileBytes().Raw({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F}).String() + "x",
         GroupListOnDisk::RenameNote::damaged},
        {"cut short", FileBytes().Str("A").String(), GroupListOnDisk::RenameNote::damaged},
        {"bytes after the names", FileBytes().Str("A").Str("B").String() + "??", GroupListOnDisk::RenameNote::damaged},
        {"a folder", "", GroupListOnDisk::RenameNote::damaged},
        {"whole", FileBytes().Str("A").Str("B").String(), GroupListOnDisk::RenameNote::finished},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TempFolder::Put("A", "a's records");
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
        if (c.note.empty())
            ASSERT_TRUE(TempFolder::MakeFolder("fileconfig.rename"));
        else
            TempFolder::Put("fileconfig.rename", c.note);
        EXPECT_EQ(ReadRenameNoteState(), c.state) << c.name;
        auto read = std::make_unique<CRecordStore>();
        GroupListOnDisk onDisk;
        EXPECT_EQ(onDisk.ReadAtStartUp(read->Groups(), read->m_currentGroup), c.state) << c.name;
#ifdef _WIN32
        const std::string note = c.note.empty() ? "fileconfig.rename\\" : "fileconfig.rename";
#else
        const std::string note = c.note.empty() ? "fileconfig.rename/" : "fileconfig.rename";
#endif
        if (c.state == GroupListOnDisk::RenameNote::damaged)
            EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", note})) << c.name;
        else  // the file had not moved yet: the list keeps its name, and the note is done
            EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl"})) << c.name;
        EXPECT_EQ(TempFolder::Get("A"), "a's records") << c.name;
    }
}

// A listed group's file is found letter case aside, as Windows finds it, in
// both builds: read, and written over, never beside it.
TEST_F(GroupFiles, AGroupsFileIsFoundLetterCaseAside) {
    TempFolder::Put("BETA", GroupFileData{{{"P", 3}}, {{"v"}}, {140}}.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Beta"}));
    EXPECT_TRUE(GroupFileExists("Beta"));
    EXPECT_EQ(GroupFileKind("Beta"), FileKind::file);
    List({"Beta"});
    EXPECT_TRUE(HasOwnFile(store->Groups(), 0));
    CountingView view;
    auto group = std::make_unique<CRecordStore>();
    LoadGroupFile("Beta", *group, view);
    ASSERT_EQ(group->m_recordCount, 1);
    group->m_records[0][0] = "w";
    SaveGroupFile("Beta", *group, view);
    EXPECT_EQ(TempFolder::Names(), (Names{"BETA", "fileconfig.ctrl"}));
    EXPECT_EQ(TempFolder::Get("BETA"), (GroupFileData{{{"P", 3}}, {{"w"}}, {77}}.Bytes()));
    EXPECT_TRUE(UnlistedGroupFiles().empty());
}

#ifdef _WIN32
// The note of a rename is one of the program's files under its short alias
// too: a list entry of that alias is no group whose file may move.
TEST_F(GroupFiles, RenameOfTheNotesShortAliasMovesNothing) {
    TempFolder::Put("fileconfig.rename", "");
    char alias[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameA("fileconfig.rename", alias, MAX_PATH), 0u);
    ::DeleteFileA("fileconfig.rename");
    ASSERT_STRNE(alias, "fileconfig.rename");
    List({"A", alias});
    TempFolder::Put("A", "a's records");
    EXPECT_EQ(Rename(1, "Renamed").result, RenameGroupResult::unusableOldName);
    EXPECT_EQ(TempFolder::Names(), (Names{"A"}));
    EXPECT_EQ(Listed(), (Names{"A", alias, "(free:)"}));
}

// A note whose new name is the short alias of the list or of the note itself,
// the old name's file gone: the list would take a name of the program's file.
TEST_F(GroupFiles, RenameNoteNamingTheShortAliasOfTheProgramsFileIsLeftAlone) {
    for (const char* own : {"fileconfig.ctrl", "fileconfig.rename"}) {
        SCOPED_TRACE(own);
        TempFolder folder;
        TempFolder::Put(own, "");
        char alias[MAX_PATH] = {};
        ASSERT_GT(::GetShortPathNameA(own, alias, MAX_PATH), 0u);
        ASSERT_STRNE(alias, own);
        TempFolder::Put("Alpha", "alpha's records");
        ExpectNoteLeftAlone("Beta", alias);
        EXPECT_EQ(TempFolder::Names(), (Names{"Alpha", "fileconfig.ctrl", "fileconfig.rename"}));
    }
}
#endif

// A group's load and save take the store and its view: the view is told when
// the codec begins and when it ends, also when the file fails part-way.
TEST_F(GroupFiles, LoadAndSaveTellTheViewWhenTheRunBeginsAndEnds) {
    TempFolder::Put("G", GroupFileData{{{"P", 3}}, {{"v"}}, {140}}.Bytes());
    auto store = std::make_unique<CRecordStore>();
    CountingView view;
    LoadGroupFile("G", *store, view);
    EXPECT_EQ(StdString(store->m_records[0][0]), "v");
    EXPECT_EQ(store->m_columnWidths[0], 140);
    SaveGroupFile("Copy", *store, view);
    EXPECT_EQ(TempFolder::Get("Copy"), (GroupFileData{{{"P", 3}}, {{"v"}}, {77}}.Bytes()));
    EXPECT_EQ(view.begun, 2);
    EXPECT_EQ(view.ended, 2);
    EXPECT_EQ(view.lastProgress, 100);

    TempFolder::Put("Cut", GroupFileData{{{"P", 3}}, {{"v"}}, {140}}.Bytes().substr(0, 15));
    GroupFileReach reach;
    EXPECT_THROW(LoadGroupFile("Cut", *store, view, &reach), CArchiveException);
    EXPECT_EQ(reach.part, GroupFileReach::value);
    EXPECT_EQ(view.begun, 3);
    EXPECT_EQ(view.ended, 3);
    EXPECT_THROW(LoadGroupFile("a:b", *store, view), CFileException);  // never reaches the file system
    EXPECT_EQ(view.begun, 3);
}

// The tool's save of a listed group (a --replace, an --append): only while it
// holds the folder, only to a group the list on disk names with a file of its own.
TEST_F(GroupFiles, ListedGroupIsSavedOnlyUnderTheHoldAndWithAFileOfItsOwn) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(3, 0, {"A", "B", "a"}));
    auto empty = std::make_unique<CRecordStore>();
    CountingView view;
    const auto write = [&](CFileLock& hold, const char* name) { return SaveListedGroup(hold, name, *empty, view); };
    CFileLock hold;
    EXPECT_EQ(write(hold, "A"), ListedGroupResult::notHeld);
    ASSERT_EQ(TakeFolderHold(hold, "tolvek-data", 1), CFileLock::taken);
    EXPECT_EQ(write(hold, "C"), ListedGroupResult::notListed);
    EXPECT_EQ(write(hold, "B"), ListedGroupResult::noOwnFile);  // no file at all
    EXPECT_EQ(write(hold, "a"), ListedGroupResult::noOwnFile);  // "A"'s file, or none natively
    EXPECT_EQ(TempFolder::Get("A"), "a's records");
    EXPECT_EQ(write(hold, "A"), ListedGroupResult::saved);
    EXPECT_EQ(TempFolder::Get("A"), GroupFileData{}.Bytes());
    EXPECT_FALSE(TempFolder::Get("B"));
}

// The group list file goes through the safe save and comes back as written.
TEST_F(GroupFiles, GroupListFileRoundTrip) {
    GroupListNames read;
    EXPECT_FALSE(ReadGroupListFile(read.Groups(), read.current));  // none there
    List({"Work", "\xC4\xEE\xEC"});
    WriteGroupListFile(store->Groups(), 1);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"Work", "\xC4\xEE\xEC"}));
    EXPECT_TRUE(ReadGroupListFile(read.Groups(), read.current));
    EXPECT_TRUE(SameGroups(read.Groups(), store->Groups()));
    EXPECT_EQ(read.current, 1);
    EXPECT_EQ(TempFolder::Names(), (Names{"fileconfig.ctrl"}));  // no temporary file left
}

}  // namespace

namespace {

// What a look at the folder names beside the list and the listed groups:
// what crashes left, names alike but for letter case, what is no file.
TEST_F(GroupFiles, TheFolderFindingsNameWhatCrashesLeftAndWhatIsNoFile) {
    TempFolder::Put("A", GroupFileData{}.Bytes());
    TempFolder::Put("U", GroupFileData{}.Bytes());
    TempFolder::Put("notes.txt", "no group file");
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
    TempFolder::Put("fileconfig.rename", FileBytes().Str("A").Str("B").String());
    const std::string leftover = StdString(SaveTempName("Gone", 3)), passage = StdString(RenamePassageName("A"));
    TempFolder::Put(leftover.c_str(), "half a save");
    TempFolder::Put(passage.c_str(), "a passage");
    using Kind = FolderFinding::Kind;
    std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::unlistedGroupFile, "U"}, {Kind::renameNote, "fileconfig.rename"}, {Kind::renamePassage, passage},
        {Kind::saveLeftover, leftover}};
#ifndef _WIN32
    // Natively a folder may hold names alike but for letter case, and FIFOs and sockets.
    TempFolder::Put("u", "a twin");
    ASSERT_EQ(::mkfifo("ff", 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s/so", m_folder.Path().c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    expected = {{Kind::unlistedGroupFile, "U"}, {Kind::notAFile, "ff"}, {Kind::renameNote, "fileconfig.rename"},
                {Kind::notAFile, "so"}, {Kind::renamePassage, passage}, {Kind::saveLeftover, leftover},
                {Kind::caseTwins, "U"}};
#endif
    std::vector<std::pair<Kind, std::string>> found;
    for (const FolderFinding& finding : FindFolderFindings(true))
        found.emplace_back(finding.kind, StdString(finding.name));
    EXPECT_EQ(found, expected);
    EXPECT_EQ(FindFolderFindings(false).size(), expected.size() - 1);
#ifndef _WIN32
    ::close(sock);
    const std::vector<FolderFinding> findings = FindFolderFindings(false);
    EXPECT_EQ(StdString(findings.back().other), "u");
    EXPECT_EQ(findings[0].fileKind, FileKind::pipe);
#endif
}

}  // namespace
