/*
 * Checks appending and deleting records against a store with three rows of two properties. The
 * tests look at both the record count and the cell texts, since a row is in use only while its
 * index is below the count. Refused calls must leave the count as it was.
 */
#include "core/records.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Records : public ::testing::Test {
protected:
    // Records [A, B, C] of properties (name, phone).
    void SetUp() override {
        // Two properties in use make column 2 the first one an append must leave alone.
        store->m_propertyCount = 2;
        const char* rows[][2] = {{"A", "1"}, {"B", "2"}, {"C", "3"}};
        for (int r = 0; r < 3; ++r)
            for (int p = 0; p < 2; ++p)
                store->m_records[r][p] = rows[r][p];
        store->m_recordCount = 3;
    }
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
};

TEST_F(Records, AppendFillsOnlyItsOwnRowAndClearsWhatAnEarlierGroupLeftThere) {
    store->m_records[3][0] = "left";
    store->m_records[3][1] = "over";
    store->m_records[3][2] = "beyond the properties";
    EXPECT_EQ(AppendRecord(store->Table()), 3);
    EXPECT_EQ(store->m_recordCount, 4);
    EXPECT_EQ(store->m_records[3][0], kNewRecordText);
    EXPECT_TRUE(store->m_records[3][1].IsEmpty());
    EXPECT_EQ(store->m_records[3][2], "beyond the properties");  // not a property in use
    EXPECT_EQ(store->m_records[2][0], "C");
}

TEST_F(Records, AppendRefusesAFullGroupAndChangesNothing) {
    store->m_recordCount = MAX_RECORDS;
    EXPECT_EQ(AppendRecord(store->Table()), -1);
    EXPECT_EQ(store->m_recordCount, MAX_RECORDS);
}

TEST_F(Records, DeleteMovesTheLaterRecordsUp) {
    struct Case {
        int row;
        const char* left[2];
    };
    const Case cases[] = {{0, {"B", "C"}}, {1, {"A", "C"}}, {2, {"A", "B"}}};
    for (const Case& c : cases) {
        // Puts back the three rows and the count in the same store, since the previous case
        // removed one.
        SetUp();
        EXPECT_TRUE(DeleteRecord(store->Table(), c.row));
        EXPECT_EQ(store->m_recordCount, 2);
        EXPECT_EQ(store->m_records[0][0], c.left[0]) << "row " << c.row;
        EXPECT_EQ(store->m_records[1][0], c.left[1]) << "row " << c.row;
    }
}

TEST_F(Records, DeleteOfNoRecordChangesNothing) {
    // Row 3 equals the count, so it is the first row without a record; MAX_RECORDS is one past the
    // table.
    for (int row : {-1, 3, MAX_RECORDS}) {
        EXPECT_FALSE(DeleteRecord(store->Table(), row));
        EXPECT_EQ(store->m_recordCount, 3);
    }
    // Row 0 still holds the text "A", but with a count of zero it is no record.
    store->m_recordCount = 0;
    EXPECT_FALSE(DeleteRecord(store->Table(), 0));
    EXPECT_EQ(store->m_recordCount, 0);
}

}  // namespace
