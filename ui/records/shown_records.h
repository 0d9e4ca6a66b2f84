#pragma once
// Which records the record list shows, item by item: the records the filter
// keeps, in the order the sort gives. The one map between list items and
// records, both ways; the store and the group file never see it.
//
// It keeps the order of every record (the file's order, or a sort's) and,
// apart from it, which of them are shown, so that a sort reorders what is
// shown and a new filter keeps from every record, in that order.
#include <vector>

class ShownRecords {
public:
    // Records 0 to `count` - 1, every one shown, in the file's order.
    void ShowAll(int count);
    // Every record is shown again, in the order kept.
    void ShowEveryRecord();
    // `order` holds every record once: the order from now on; the records
    // shown stay the same ones.
    void Reorder(std::vector<int> order);
    // Shows the records for which `keep(record)` holds, in the order kept.
    template <class Keep>
    void ShowOnly(Keep&& keep) {
        m_items.clear();
        for (const int record : m_order)
            if (keep(record))
                m_items.push_back(record);
        Index();
    }
    // A new record, the last in the store: after every other in the order, and shown.
    void Appended(int record);
    // Record `record` has left the store and the records after it have moved
    // up one place. Returns the item that showed it (-1: it was not shown).
    int Removed(int record);
    // Records `row` to `row` + `count` - 1 are new in the store, the records
    // from `row` on having moved down `count` places: in the order right after
    // the record before them (first, for row 0), and shown, after the shown
    // record that comes last before them in the order.
    void Inserted(int row, int count);
    // Records `row` to `row` + `count` - 1 have left the store, the later ones
    // moving up `count` places. Returns the first item that showed one of them (-1: none).
    int Removed(int row, int count);

    // The record that item `item` shows (-1: none), and the item that shows
    // record `record` (-1: none).
    int RecordAt(int item) const;
    int ItemOf(int record) const;
    // How many records are shown, and how many there are.
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    int Total() const noexcept { return static_cast<int>(m_order.size()); }
    // Item i shows record i: every record shown, in the file's order.
    bool InFileOrder() const noexcept { return m_inFileOrder; }

private:
    // The items of the records, after m_items changed.
    void Index();

    std::vector<int> m_order;   // every record, in the order shown
    std::vector<int> m_items;   // item i shows record m_items[i]
    std::vector<int> m_itemOf;  // record r is shown by item m_itemOf[r], or -1
    bool m_inFileOrder = true;
};
