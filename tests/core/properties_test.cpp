/*
 * Checks that adding, exchanging, deleting and renaming properties keep three things in step: the
 * name, the tag and the property's column of values in the records. The fixture fills a small
 * store with values that spell out their own record and property, so a value in the wrong place
 * shows where it came from. Leftovers placed just beyond the counts reveal writes that reach too
 * far. A last test repeats exchange, delete and add with both tables full.
 */
#include "core/properties.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string Value(int record, char property) {
    char text[16];
    std::snprintf(text, sizeof text, "r%d%c", record, property);
    return text;
}

// Properties A, B, C, D (tags 1 to 4) over 3 records; the value of property X
// in record r is "r<r>X". Slots and rows beyond the counts hold leftovers.
class Properties : public ::testing::Test {
protected:
    // Builds a whole new store, so the tests that loop over cases call it again to start each case
    // from ABCD, whatever the case before did.
    void SetUp() override {
        store = std::make_unique<CRecordStore>();
        for (int i = 0; i < 4; ++i) {
            const char letter = static_cast<char>('A' + i);
            store->m_properties[i] = {std::string(1, letter).c_str(), i + 1};
            for (int r = 0; r < 3; ++r)
                store->m_records[r][i] = Value(r, letter).c_str();
        }
        // Slot 4 is the first free property and row 3 the first free record. Their contents tell
        // an operation that stops at the counts from one that runs past them.
        store->m_properties[4] = {"left", 77};
        for (int r = 0; r < 4; ++r)
            store->m_records[r][4] = "leftover";
        store->m_records[3][0] = "row beyond the records";
        store->m_propertyCount = 4;
        store->m_recordCount = 3;
    }
    // Fetched anew for each call, because SetUp replaces the store and a table taken earlier would
    // belong to the old one.
    PropertyTable Table() { return store->Table(); }

    // The properties in use are `order` (one letter each), every record's values following them.
    void ExpectOrder(const std::string& order) {
        // A failed ASSERT leaves only this helper, and the calling test goes on. It stops here
        // because the slots compared below would no longer match the letters.
        ASSERT_EQ(store->m_propertyCount, static_cast<int>(order.size()));
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            EXPECT_EQ(store->m_properties[i].name, std::string(1, order[i]).c_str()) << "slot " << i;
            // Tags follow the letters: 'C' - 'A' + 1 is 3, the tag SetUp gave C.
            EXPECT_EQ(store->m_properties[i].tag, order[i] - 'A' + 1) << "slot " << i;
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(store->m_records[r][i], Value(r, order[i]).c_str()) << "record " << r << ", slot " << i;
        }
    }

    std::unique_ptr<CRecordStore> store;
};

TEST_F(Properties, AddAppendsNewTypeEmptyInEveryRecordWithTheTagItsSlotHolds) {
    EXPECT_EQ(AddProperty(Table()), 4);
    EXPECT_EQ(store->m_propertyCount, 5);
    EXPECT_EQ(store->m_properties[4].name, kNewPropertyName);
    EXPECT_EQ(store->m_properties[4].tag, 77);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(store->m_records[r][4].IsEmpty()) << "record " << r;
    EXPECT_EQ(store->m_records[3][4], "leftover");  // no record: untouched
    EXPECT_EQ(store->m_records[3][0], "row beyond the records");
    // With the count back at 4 the added slot is out of use again, and ExpectOrder can show that
    // the first four properties kept their places and values.
    store->m_propertyCount = 4;
    ExpectOrder("ABCD");
}

TEST_F(Properties, AddAtThirtyPropertiesChangesNothing) {
    store->m_propertyCount = MAX_PROPERTIES;
    store->m_records[0][MAX_PROPERTIES - 1] = "last";
    EXPECT_EQ(AddProperty(Table()), -1);
    EXPECT_EQ(store->m_propertyCount, MAX_PROPERTIES);
    EXPECT_EQ(store->m_records[0][MAX_PROPERTIES - 1], "last");
}

TEST_F(Properties, ExchangeMovesNameTagAndEveryValueTogether) {
    struct Case {
        int first;
        bool done;
        const char* order;
    };
    // `first` is the left slot of a neighbouring pair. With four in use, 3 is refused: its right
    // neighbour, slot 4, exists in the table but lies beyond the count.
    const Case cases[] = {
        {0, true, "BACD"}, {1, true, "ACBD"}, {2, true, "ABDC"},
        {3, false, "ABCD"}, {-1, false, "ABCD"}, {4, false, "ABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first));
        SetUp();
        EXPECT_EQ(ExchangeProperties(Table(), c.first), c.done);
        ExpectOrder(c.order);
        EXPECT_EQ(store->m_properties[4].name, "left");
        EXPECT_EQ(store->m_records[0][4], "leftover");
    }
}

TEST_F(Properties, DeleteMovesTheLaterOnesDownAndLeavesTheDeletedBeyondTheCount) {
    struct Case {
        int index;
        bool done;
        const char* order;
    };
    const Case cases[] = {
        {0, true, "BCD"}, {1, true, "ACD"}, {3, true, "ABC"}, {-1, false, "ABCD"}, {4, false, "ABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        SetUp();
        EXPECT_EQ(DeleteProperty(Table(), c.index), c.done);
        ExpectOrder(c.order);
        // The deleted property ends in the last slot that was in use: deleting 1 turns ABCD into
        // ACDB with a count of 3, so B, its tag 2 and its values are found in slot 3.
        if (c.done) {
            const char deleted = static_cast<char>('A' + c.index);
            EXPECT_EQ(store->m_properties[3].name, std::string(1, deleted).c_str());
            EXPECT_EQ(store->m_properties[3].tag, deleted - 'A' + 1);
            EXPECT_EQ(store->m_records[2][3], Value(2, deleted).c_str());
        }
        EXPECT_EQ(store->m_properties[4].name, "left");  // beyond the count: never touched
        EXPECT_EQ(store->m_records[1][4], "leftover");
    }
}

TEST_F(Properties, DeletingTheOnlyPropertyKeepsItsValuesAndAddEmptiesThem) {
    store->m_propertyCount = 1;
    EXPECT_TRUE(DeleteProperty(Table(), 0));
    EXPECT_EQ(store->m_propertyCount, 0);
    EXPECT_EQ(store->m_records[1][0], "r1A");  // no meaning any more, not erased
    EXPECT_EQ(AddProperty(Table()), 0);
    // The tag of the deleted property is still in slot 0, and adding takes it over while the
    // values are emptied.
    EXPECT_EQ(store->m_properties[0].tag, 1);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(store->m_records[r][0].IsEmpty());
}

TEST_F(Properties, RenameOnlyAPropertyInUse) {
    EXPECT_TRUE(RenameProperty(Table(), 2, "Город"));
    EXPECT_EQ(store->m_properties[2].name, "Город");
    EXPECT_EQ(store->m_properties[2].tag, 3);
    // Slot 4 has a name but is not in use; MAX_PROPERTIES is one past the table.
    for (int index : {-1, 4, MAX_PROPERTIES})
        EXPECT_FALSE(RenameProperty(Table(), index, "x"));
    EXPECT_EQ(store->m_properties[4].name, "left");
}

// The largest group there is: every value follows its property to the edges of the tables.
TEST(PropertiesFullGroup, ExchangeAndDeleteReachEveryRecordAndStayInsideTheTables) {
    const auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = MAX_PROPERTIES;
    store->m_recordCount = MAX_RECORDS;
    for (int p = 0; p < MAX_PROPERTIES; ++p) {
        store->m_properties[p].name = std::to_string(p).c_str();
        for (int r = 0; r < MAX_RECORDS; ++r)
            store->m_records[r][p] = std::to_string(p).c_str();
    }
    // One table serves all the calls below, so it has to follow the store's count: the last adds
    // depend on the delete having lowered it.
    const PropertyTable table = store->Table();
    EXPECT_TRUE(ExchangeProperties(table, MAX_PROPERTIES - 2));
    EXPECT_TRUE(DeleteProperty(table, 0));
    EXPECT_EQ(store->m_propertyCount, MAX_PROPERTIES - 1);
    // The names start as 0 to 29. Exchanging slots 28 and 29 gives ..., 27, 29, 28; deleting slot
    // 0 then moves everything down one and puts 0 last, so slots 27, 28 and 29 hold 29, 28 and 0.
    // The first and last records stand for the rest.
    for (int r : {0, MAX_RECORDS - 1}) {
        EXPECT_EQ(store->m_records[r][0], "1");
        EXPECT_EQ(store->m_records[r][MAX_PROPERTIES - 3], "29");
        EXPECT_EQ(store->m_records[r][MAX_PROPERTIES - 2], "28");
        EXPECT_EQ(store->m_records[r][MAX_PROPERTIES - 1], "0");
    }
    EXPECT_EQ(AddProperty(table), MAX_PROPERTIES - 1);
    EXPECT_TRUE(store->m_records[MAX_RECORDS - 1][MAX_PROPERTIES - 1].IsEmpty());
    EXPECT_EQ(AddProperty(table), -1);
}

}  // namespace
