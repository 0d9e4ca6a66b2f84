// The map of list items to records as records are put in at a row and taken
// out in runs (an undo of a delete, a paste and its undo): the order and the
// records shown follow, and a record put back is shown, after the record
// before it.
#include "ui/records/shown_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Records = std::vector<int>;

Records Items(const ShownRecords& shown) {
    Records items;
    for (int item = 0; item < shown.Count(); ++item)
        items.push_back(shown.RecordAt(item));
    return items;
}

TEST(ShownRecords, RecordsPutInAndTakenOutInRunsKeepTheMapWhole) {
    ShownRecords shown;
    shown.ShowAll(5);
    EXPECT_EQ(shown.Removed(1, 2), 1);
    EXPECT_EQ(Items(shown), (Records{0, 1, 2}));  // records 3 and 4 moved up two places
    shown.Inserted(1, 2);
    EXPECT_EQ(Items(shown), (Records{0, 1, 2, 3, 4}));
    EXPECT_TRUE(shown.InFileOrder());

    // A sorted order with a filter: record 0 goes and comes back first (no
    // record comes before it in the store), shown though the filter hid it.
    shown.Reorder({4, 2, 0, 3, 1});
    shown.ShowOnly([](int record) { return record != 2 && record != 0; });
    EXPECT_EQ(Items(shown), (Records{4, 3, 1}));
    EXPECT_EQ(shown.Removed(0, 1), -1);  // not shown
    EXPECT_EQ(Items(shown), (Records{3, 2, 0}));
    shown.Inserted(0, 1);
    EXPECT_EQ(Items(shown), (Records{0, 4, 3, 1}));
    EXPECT_EQ(shown.ItemOf(0), 0);
    EXPECT_EQ(shown.ItemOf(2), -1);
    // Record 3 goes (item 2) and comes back after record 2, which is not
    // shown: after the shown record before that, 4.
    EXPECT_EQ(shown.Removed(3, 1), 2);
    shown.Inserted(3, 1);
    EXPECT_EQ(Items(shown), (Records{0, 4, 3, 1}));
    EXPECT_EQ(shown.Total(), 5);
}

}  // namespace
