/*
 * Checks how two group lists are compared and how names found in the list file are merged into the
 * store's list at shut-down. Plain string vectors are turned into a store or a name list, the
 * function under test runs on them, and the store is read back as strings. AppendUnseenGroups
 * changes the store in place, so each case builds a fresh one.
 */
#include "core/unread_group_list.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

GroupListNames ListOf(const Names& names) {
    GroupListNames list;
    for (const std::string& name : names)
        list.names[list.count++] = CStringOf(name);
    return list;
}

// The group count doubles as the next free slot, so the store's order is the order of `names`.
std::unique_ptr<CRecordStore> StoreListing(const Names& names) {
    auto store = std::make_unique<CRecordStore>();
    for (const std::string& name : names)
        store->m_groups[store->m_groupCount++] = CStringOf(name);
    return store;
}

Names Listed(const CRecordStore& store) {
    Names names;
    for (int i = 0; i < store.m_groupCount; ++i)
        names.push_back(StdString(store.m_groups[i]));
    return names;
}

TEST(UnreadGroupList, SameGroupsMeansTheSameNamesInTheSameOrder) {
    auto store = StoreListing({"A", "B", ""});
    store->m_currentGroup = 2;
    GroupListNames copy = CopyOfGroupList(store->Groups(), store->m_currentGroup);
    EXPECT_TRUE(SameGroups(store->Groups(), copy.Groups()));
    EXPECT_TRUE(SameGroups(store->Groups(), ListOf({"A", "B", ""}).Groups()));  // the open group does not count
    EXPECT_FALSE(SameGroups(store->Groups(), ListOf({"A", "B"}).Groups()));
    EXPECT_FALSE(SameGroups(store->Groups(), ListOf({"B", "A", ""}).Groups()));
    // Letter case counts here: "b" does not match "B".
    EXPECT_FALSE(SameGroups(store->Groups(), ListOf({"A", "b", ""}).Groups()));
    EXPECT_EQ(copy.current, 2);
}

// A file name is appended only if it is neither in the store's list nor among those read at
// start-up. With A, B, C seen and A, C listed, B was deleted by the user and must not come back.
TEST(UnreadGroupList, KeepsTheNamesNeverReadAfterTheUsersOwn) {
    struct Case {
        const char* what;
        Names seen;    // read at start-up
        Names listed;  // the store's list at shut-down
        Names file;    // the file's names at shut-down
        Names written;
        int withoutRoom;
    };
    const Case cases[] = {
        {"held at start-up, a group added", {}, {"N"}, {"A", "B"}, {"N", "A", "B"}, 0},
        {"held at start-up, one of its names added again", {}, {"B"}, {"A", "B"}, {"B", "A"}, 0},
        {"cut short, a group deleted", {"A", "B", "C"}, {"A", "C"}, {"A", "B", "C"}, {"A", "C"}, 0},
        {"cut short, a group renamed", {"A", "B"}, {"X", "B"}, {"A", "B"}, {"X", "B"}, 0},
        {"still unreadable at shut-down", {}, {"N"}, {}, {"N"}, 0},
        {"names repeated in the file", {}, {}, {"A", "A"}, {"A"}, 0},
    };
    for (const Case& c : cases) {
        auto store = StoreListing(c.listed);
        GroupListNames seen = ListOf(c.seen), file = ListOf(c.file);
        // The result counts the names left out for lack of room, not those added.
        EXPECT_EQ(AppendUnseenGroups(store->Groups(), seen.Groups(), file.Groups()), c.withoutRoom) << c.what;
        EXPECT_EQ(Listed(*store), c.written) << c.what;
    }
}

TEST(UnreadGroupList, NamesBeyondFiftyGroupsFindNoRoom) {
    Names listed;
    for (int i = 0; i < MAX_GROUPS - 1; ++i)
        listed.push_back(std::string("g").append(std::to_string(i)));
    auto store = StoreListing(listed);
    GroupListNames seen = ListOf({}), file = ListOf({"x", "y", "z"});
    // One slot is free for three names: x takes it, y and z are counted.
    EXPECT_EQ(AppendUnseenGroups(store->Groups(), seen.Groups(), file.Groups()), 2);
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);
    EXPECT_EQ(StdString(store->m_groups[MAX_GROUPS - 1]), "x");
}

}  // namespace
