#include "core/group_edits.h"

#include "framework/portable/exceptions.h"
#include "support/std_string.h"
#ifdef _WIN32
#include "support/temp_folder.h"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A group list in a store of its own. Under Windows the file layer is real,
// so each test works in a fresh folder; natively every file access fails.
class GroupEdits : public testing::Test {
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
    RenameOutcome Rename(int index, const char* name) {
        return RenameGroup(store->m_groups, store->m_groupCount, index, name);
    }

#ifdef _WIN32
    TempFolder m_folder;
#endif
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
};

TEST_F(GroupEdits, AddIsRefusedWhenTheListIsFullOrTheNameTaken) {
    Names full;
    for (int i = 0; i < MAX_GROUPS; ++i)
        full.push_back(std::string(1, 'G').append(std::to_string(i)));
    List(full);
    EXPECT_EQ(AddNewGroup(store->m_groups, store->m_groupCount), AddGroupResult::full);
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);

    // A group of that name whose file has gone still has the name.
    List({"A", "new group"});
    EXPECT_EQ(AddNewGroup(store->m_groups, store->m_groupCount), AddGroupResult::nameTaken);
    EXPECT_EQ(Listed(), (Names{"A", "new group", "(free:)"}));
}

TEST_F(GroupEdits, AddWritesTheEmptyGroupOrAddsNothing) {
    List({"A"});
#ifdef _WIN32
    EXPECT_EQ(AddNewGroup(store->m_groups, store->m_groupCount), AddGroupResult::added);
    EXPECT_EQ(Listed(), (Names{"A", "New Group", "(free:)"}));
    EXPECT_EQ(TempFolder::Get("New Group"), std::string(8, '\0'));
    EXPECT_EQ(AddNewGroup(store->m_groups, store->m_groupCount), AddGroupResult::nameTaken);
#else
    // The native file layer fails every write: the file is not written, and
    // the group is not added.
    EXPECT_THROW(AddNewGroup(store->m_groups, store->m_groupCount), CFileException);
    EXPECT_EQ(Listed(), (Names{"A", "(free:)"}));
#endif
}

TEST_F(GroupEdits, RenameChecksTheNameBeforeTouchingAnyFile) {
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

TEST_F(GroupEdits, RenameWhoseFileCannotBeMovedChangesNothing) {
    List({"A", "B"});  // A has no file here
    EXPECT_THROW(Rename(0, "Z"), CFileException);
    EXPECT_EQ(Listed(), (Names{"A", "B", "(free:)"}));
}

TEST_F(GroupEdits, DeleteRemovesTheEntryAndTheOpenIndexFollowsItsGroup) {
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
        EXPECT_TRUE(DeleteGroup(store->m_groups, store->m_groupCount, c.deleted, open));
        Names expected = c.left;
        expected.push_back("(free:)");
        EXPECT_EQ(Listed(), expected) << "deleted " << c.deleted;
        EXPECT_EQ(open, c.openAfter) << "deleted " << c.deleted;
    }
    int32_t open = 0;
    EXPECT_FALSE(DeleteGroup(store->m_groups, store->m_groupCount, 4, open));
    EXPECT_FALSE(DeleteGroup(store->m_groups, store->m_groupCount, -1, open));
}

TEST_F(GroupEdits, LocateFindsAGroupWhereItWasOrOnePlaceUp) {
    List({"A", "B", "B", "C"});
    const CString* groups = store->m_groups;
    EXPECT_EQ(LocateGroup(groups, 4, "B", 2), 2);  // of two equal names, the one it was
    EXPECT_EQ(LocateGroup(groups, 4, "C", 4), 3);
    EXPECT_EQ(LocateGroup(groups, 4, "A", 0), 0);
    EXPECT_EQ(LocateGroup(groups, 4, "A", 2), -1);
    EXPECT_EQ(LocateGroup(groups, 3, "C", 3), -1);  // beyond the count
    EXPECT_EQ(GroupToOpenInstead(0), 1);
    EXPECT_EQ(GroupToOpenInstead(3), 0);
}

TEST_F(GroupEdits, ClearingTheOpenGroupLeavesNothingOfIt) {
    store->m_propertyCount = 2;
    store->m_properties[1] = {"Phone", 7};
    store->m_recordCount = 3;
    store->m_records[2][1] = "555";
    store->m_currentGroup = 4;
    ClearOpenGroup(*store);
    EXPECT_EQ(store->m_propertyCount, 0);
    EXPECT_EQ(store->m_recordCount, 0);
    EXPECT_EQ(store->m_currentGroup, 0);
    EXPECT_TRUE(store->m_records[2][1].IsEmpty());
    EXPECT_TRUE(store->m_properties[1].name.IsEmpty());
    EXPECT_EQ(store->m_properties[1].tag, 0);
}

}  // namespace
