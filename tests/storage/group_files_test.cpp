// The file operations on groups on the real file system (POSIX natively,
// Windows or Wine in the Windows build), each test in a fresh folder: adding,
// renaming and deleting a group's file with its entry, and the group list file.
#include "storage/group_files.h"

#include "core/unread_group_list.h"
#include "framework/portable/exceptions.h"
#include "support/group_files.h"
#include "support/std_string.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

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
    RenameOutcome Rename(int index, const char* name) { return RenameGroup(store->Groups(), index, name); }

    TempFolder m_folder;
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
};

TEST_F(GroupFiles, AddIsRefusedWhenTheListIsFullOrTheNameTaken) {
    Names full;
    for (int i = 0; i < MAX_GROUPS; ++i)
        full.push_back(std::string(1, 'G').append(std::to_string(i)));
    List(full);
    EXPECT_EQ(AddNewGroup(store->Groups()), AddGroupResult::full);
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);

    // A group of that name whose file has gone still has the name.
    List({"A", "new group"});
    EXPECT_EQ(AddNewGroup(store->Groups()), AddGroupResult::nameTaken);
    EXPECT_EQ(Listed(), (Names{"A", "new group", "(free:)"}));
}

TEST_F(GroupFiles, AddWritesTheEmptyGroupOrAddsNothing) {
    List({"A"});
    EXPECT_EQ(AddNewGroup(store->Groups()), AddGroupResult::added);
    EXPECT_EQ(Listed(), (Names{"A", "New Group", "(free:)"}));
    EXPECT_EQ(TempFolder::Get("New Group"), std::string(8, '\0'));
    EXPECT_EQ(AddNewGroup(store->Groups()), AddGroupResult::nameTaken);
}

TEST_F(GroupFiles, RenameChecksTheNameBeforeTouchingAnyFile) {
    List({"A", "Bb", "C:x"});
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
        EXPECT_TRUE(DeleteGroup(store->Groups(), c.deleted, open));
        Names expected = c.left;
        expected.push_back("(free:)");
        EXPECT_EQ(Listed(), expected) << "deleted " << c.deleted;
        EXPECT_EQ(open, c.openAfter) << "deleted " << c.deleted;
    }
    int32_t open = 0;
    EXPECT_FALSE(DeleteGroup(store->Groups(), 4, open));
    EXPECT_FALSE(DeleteGroup(store->Groups(), -1, open));
}

TEST_F(GroupFiles, RenameMovesTheFileAndDeleteRemovesIt) {
    TempFolder::Put("A", "a's records");
    TempFolder::Put("B", "b's records");
    List({"A", "B"});
    EXPECT_EQ(Rename(0, "Z").result, RenameGroupResult::renamed);
    EXPECT_EQ(Listed(), (Names{"Z", "B", "(free:)"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "Z"}));
    EXPECT_EQ(TempFolder::Get("Z"), "a's records");
    EXPECT_EQ(Rename(1, "Z").result, RenameGroupResult::nameTaken);
    TempFolder::Put("stray", "not a group");
    EXPECT_EQ(Rename(1, "stray").result, RenameGroupResult::nameTaken);
    EXPECT_EQ(TempFolder::Get("stray"), "not a group");

    int32_t open = 1;
    EXPECT_TRUE(DeleteGroup(store->Groups(), 0, open));
    EXPECT_EQ(open, 0);
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "stray"}));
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
