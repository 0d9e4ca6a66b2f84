/*
 * Checks the bytes WriteGroupList puts into an archive, and what ReadGroupList leaves in its
 * target when it succeeds and when it fails. The bytes come from FileBytes, so reader and writer
 * are each tested without the other. In most read tests, Read plants a known list, loads over it
 * and hands back the error cause as a number, so the state can still be examined after a failure.
 * The last two tests go to the limit of fifty groups and past it.
 */
#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "core/unread_group_list.h"
#include "storage/group_list_file.h"
#include "support/archive_io.h"
#include "support/file_bytes.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct SeenList {
    int32_t count;
    int32_t current;
    std::vector<std::string> names;  // the first three slots
    bool operator==(const SeenList&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints the fields
// instead of raw bytes.
void PrintTo(const SeenList& g, std::ostream* os) {
    *os << "count " << g.count << ", current " << g.current << ", names " << testing::PrintToString(g.names);
}

// Takes three slots whatever the count says, so names left over beyond the count show up too.
SeenList Watch(const CRecordStore& store) {
    SeenList list{store.m_groupCount, store.m_currentGroup, {}};
    for (int i = 0; i < 3; ++i)
        list.names.push_back(StdString(store.m_groups[i]));
    return list;
}

// Reads `bytes` into a store that already lists [Old] with index 0; returns the archive error.
int Read(const Bytes& bytes, CRecordStore& store) {
    store.m_groupCount = 1;
    store.m_groups[0] = "Old";
    return ArchiveErrorOf([&] { LoadFrom(bytes, [&](CArchive& ar) { ReadGroupList(ar, store.Groups(), store.m_currentGroup); }); });
}

TEST(GroupListFile, WritesCountIndexAndNames) {
    auto store = std::make_unique<CRecordStore>();
    // Each call stores the list as it stands at that moment, so one lambda serves the empty and
    // the filled store.
    const auto write = [&] { return StoredBytes([&](CArchive& ar) { WriteGroupList(ar, store->Groups(), store->m_currentGroup); }); };
    EXPECT_EQ(write(), Bytes(8, 0));  // no groups: just the two integers
    store->m_groupCount = 2;
    store->m_currentGroup = 1;
    store->m_groups[0] = "Work";
    store->m_groups[1] = "Home";
    // This slot is filled but lies outside the count of 2, so it must not reach the file.
    store->m_groups[2] = "beyond the count";
    EXPECT_EQ(write(), FileBytes().Int32(2).Int32(1).Str("Work").Str("Home").Bytes());
}

TEST(GroupListFile, Reads) {
    const int none = CArchiveException::none;
    const int endOfFile = CArchiveException::endOfFile;
    const int generic = CArchiveException::genericException;
    struct Case {
        const char* what;
        FileBytes file;
        int error;
        SeenList expected;
    };
    // The cases pin the order of the read: "only the count" leaves 3 in the count although no
    // index follows. An index is kept from 0 to 49, even when it is not below the count; 50 and -1
    // become 0. Cut short, a count within the limit stays as the file gave it, while 51 ends as
    // the number of names read: 1 or 0. A negative count leaves the old list untouched.
    const Case cases[] = {
        {"two groups", FileBytes().Int32(2).Int32(1).Str("Work").Str("Home"), none, {2, 1, {"Work", "Home", ""}}},
        {"no groups", FileBytes().Int32(0).Int32(0), none, {0, 0, {"Old", "", ""}}},
        {"extra bytes", FileBytes().Int32(1).Int32(0).Str("A").Str("B"), none, {1, 0, {"A", "", ""}}},
        {"index not below the count", FileBytes().Int32(1).Int32(3).Str("A"), none, {1, 3, {"A", "", ""}}},
        {"index 49", FileBytes().Int32(1).Int32(49).Str("A"), none, {1, 49, {"A", "", ""}}},
        {"index 50", FileBytes().Int32(1).Int32(50).Str("A"), none, {1, 0, {"A", "", ""}}},
        {"index -1", FileBytes().Int32(1).Int32(-1).Str("A"), none, {1, 0, {"A", "", ""}}},
        {"only the count", FileBytes().Int32(3), endOfFile, {3, 0, {"Old", "", ""}}},
        {"a name short", FileBytes().Int32(2).Int32(1).Str("Work").Raw({5, 'H'}), endOfFile, {2, 1, {"Work", "", ""}}},
        {"empty file", FileBytes(), endOfFile, {1, 0, {"Old", "", ""}}},
        {"count 51, one name", FileBytes().Int32(51).Int32(0).Str("A"), endOfFile, {1, 0, {"A", "", ""}}},
        {"count 51, nothing more", FileBytes().Int32(51), endOfFile, {0, 0, {"Old", "", ""}}},
        {"count -1", FileBytes().Int32(-1).Int32(0).Str("A"), generic, {1, 0, {"Old", "", ""}}},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so that names from the case before cannot pass for
        // leftovers.
        auto store = std::make_unique<CRecordStore>();
        EXPECT_EQ(Read(c.file.Bytes(), *store), c.error) << c.what;
        EXPECT_EQ(Watch(*store), c.expected) << c.what;
    }
}

// A list of `count` whose names g0, g1, ... are all there, and one name more.
FileBytes NamedGroups(int32_t count, int32_t current) {
    FileBytes file;
    file.Int32(count).Int32(current);
    // The bound is inclusive: a count of 50 writes g0 to g50, so a reader that goes one name too
    // far meets no end of file to stop it.
    for (int i = 0; i <= count; ++i)
        file.Str(std::string("g").append(std::to_string(i)));
    return file;
}

TEST(GroupListFile, ReadsFiftyGroups) {
    auto store = std::make_unique<CRecordStore>();
    // The largest count and the largest index that are both accepted without an error.
    EXPECT_EQ(Read(NamedGroups(MAX_GROUPS, MAX_GROUPS - 1).Bytes(), *store), CArchiveException::none);
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);
    EXPECT_EQ(StdString(store->m_groups[MAX_GROUPS - 1]), "g49");
}

// More groups than the program holds: the first fifty are read, and the read
// says that the list was not read whole.
TEST(GroupListFile, CountAboveFiftyReadsTheFirstFiftyAndFails) {
    auto store = std::make_unique<CRecordStore>();
    // All 70 names are present, so the error comes from the count and not from the end of the
    // file.
    EXPECT_EQ(Read(NamedGroups(70, 3).Bytes(), *store), CArchiveException::genericException);
    EXPECT_EQ(store->m_groupCount, MAX_GROUPS);
    EXPECT_EQ(store->m_currentGroup, 3);
    EXPECT_EQ(StdString(store->m_groups[0]), "g0");
    EXPECT_EQ(StdString(store->m_groups[MAX_GROUPS - 1]), "g49");

    // The same read into a GroupListNames must stop at the same limit with the same error.
    GroupListNames list;
    EXPECT_EQ(ArchiveErrorOf([&] { LoadFrom(NamedGroups(70, 3).Bytes(), [&](CArchive& ar) { ReadGroupList(ar, list.Groups(), list.current); }); }),
              CArchiveException::genericException);
    EXPECT_EQ(list.count, MAX_GROUPS);
    EXPECT_EQ(list.current, 3);
    EXPECT_EQ(StdString(list.names[MAX_GROUPS - 1]), "g49");
}

}  // namespace
