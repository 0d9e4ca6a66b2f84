// A table brought into a group by property name: which columns match which
// properties, the records appended under them, the tags and widths kept.
#include "core/table_merge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A store whose properties have the names given, and one record of each name's value "<name>=<r>".
std::unique_ptr<CRecordStore> Table(const Names& names, int records = 1) {
    auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = static_cast<int32_t>(names.size());
    for (size_t p = 0; p < names.size(); ++p) {
        // Tags count from 10 and widths from 100, so a value shows which column it came from: the
        // second name gets tag 11 and width 101. Nothing checks the bounds, so the names and
        // records asked for must fit the store's arrays.
        store->m_properties[p] = {names[p].c_str(), static_cast<int32_t>(p + 10)};
        store->m_columnWidths[p] = static_cast<int32_t>(100 + p);
        for (int r = 0; r < records; ++r)
            store->m_records[r][p] = (names[p] + "=" + std::to_string(r)).c_str();
    }
    store->m_recordCount = records;
    return store;
}

TEST(TableMerge, ColumnsMatchPropertiesByNameLetterCaseAsideInAnyOrder) {
    struct Case {
        Names group, file;
        // One entry for each property of the group: the index of the file column that feeds it, or
        // -1 where no column does.
        std::vector<int> columnOf;
        ColumnMatch::Fault fault;
        // Counts file columns for extraColumn but group properties for missingProperty, and is -1
        // when there is no fault.
        int at;
    };
    const Case cases[] = {
        {{"a", "b"}, {"a", "b"}, {0, 1}, ColumnMatch::none, -1},
        {{"a", "b"}, {"b", "a"}, {1, 0}, ColumnMatch::none, -1},
        {{"Name", "\xC8\xEC\xFF"}, {"\xE8\xCC\xDF", "NAME"}, {1, 0}, ColumnMatch::none, -1},  // "Имя" against "иМЯ"
        {{"a", "A"}, {"A", "a"}, {1, 0}, ColumnMatch::none, -1},  // exact names first
        {{"a", "a"}, {"a", "a"}, {0, 1}, ColumnMatch::none, -1},  // namesakes in order
        {{"a", "b"}, {"a"}, {0, -1}, ColumnMatch::missingProperty, 1},
        {{"a"}, {"a", "x"}, {0}, ColumnMatch::extraColumn, 1},
        {{"a"}, {"a", "A"}, {0}, ColumnMatch::extraColumn, 1},  // a name twice in the file
        {{"a", "b"}, {"x", "b"}, {-1, 1}, ColumnMatch::extraColumn, 0},  // columns are named first
    };
    for (const Case& c : cases) {
        const auto group = Table(c.group), file = Table(c.file);
        const ColumnMatch match = MatchColumnsByName(group->Table(), file->Table());
        EXPECT_EQ(match.columnOf, c.columnOf) << c.file[0];
        EXPECT_EQ(match.fault, c.fault) << c.file[0];
        EXPECT_EQ(match.at, c.at) << c.file[0];
    }
}

TEST(TableMerge, AppendedRecordsTakeTheirColumnsOrStayEmptyWithinTheCapacity) {
    // The mapping {1, -1, 0} gives "a" the file's second column, "b" none and "c" the first.
    const auto group = Table({"a", "b", "c"}, 2), file = Table({"c", "a"}, 2);
    ASSERT_TRUE(AppendRecords(group->Table(), file->Table(), {1, -1, 0}));
    ASSERT_EQ(group->m_recordCount, 4);
    // The first two rows are the group's own. In the appended ones only the empty "b" tells them
    // apart, since both stores build the same text for "a" and "c".
    const char* expected[][3] = {{"a=0", "b=0", "c=0"}, {"a=1", "b=1", "c=1"}, {"a=0", "", "c=0"}, {"a=1", "", "c=1"}};
    for (int r = 0; r < 4; ++r)
        for (int p = 0; p < 3; ++p)
            EXPECT_STREQ(group->m_records[r][p].GetString(), expected[r][p]) << r << p;

    // One slot is free and the file brings two records, so the append is refused as a whole
    // instead of filling that slot.
    const auto full = Table({"a"}, MAX_RECORDS - 1);
    EXPECT_FALSE(AppendRecords(full->Table(), file->Table(), {1}));
    EXPECT_EQ(full->m_recordCount, MAX_RECORDS - 1);
    EXPECT_TRUE(full->m_records[MAX_RECORDS - 1][0].IsEmpty()) << "nothing written";
    // Reaching the capacity exactly is allowed. The temporary store lives until the end of this
    // statement, so it outlasts the call.
    EXPECT_TRUE(AppendRecords(full->Table(), Table({"a"}, 1)->Table(), {0}));
    EXPECT_EQ(full->m_recordCount, MAX_RECORDS);
}

TEST(TableMerge, APropertyOfTheSameNameKeepsItsTagAndWidth) {
    const auto group = Table({"a", "B"}), file = Table({"b", "new", "a"});
    KeepTagsAndWidthsByName(file->Table(), file->m_columnWidths, group->Table(), group->m_columnWidths);
    // "b" takes 11 and 101 from "B", and "a" takes 10 and 100 from the group's first property.
    // "new" has no namesake and keeps its own 11 and 101, which happen to equal those of "B".
    const int32_t tags[] = {11, 11, 10}, widths[] = {101, 101, 100};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(file->m_properties[p].tag, tags[p]) << p;
        EXPECT_EQ(file->m_columnWidths[p], widths[p]) << p;
    }
}

}  // namespace
