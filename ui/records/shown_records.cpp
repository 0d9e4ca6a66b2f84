/*
 * Keeps two lists of record numbers, the full order and the shown part of it, plus a reverse map
 * from record to item. Changes go to the lists first, and Index then rebuilds the map and the
 * file-order flag, so every path that alters m_items has to end there. Until that call ItemOf
 * still answers for the state before the change, which Reorder and both Removed overloads rely on.
 */
#include "ui/records/shown_records.h"

#include <algorithm>
#include <utility>

void ShownRecords::ShowAll(int count) {
    // A negative count gives an empty view.
    m_order.resize(static_cast<size_t>(count > 0 ? count : 0));
    for (size_t r = 0; r < m_order.size(); ++r)
        m_order[r] = static_cast<int>(r);
    ShowEveryRecord();
}

void ShownRecords::ShowEveryRecord() {
    m_items = m_order;
    Index();
}

void ShownRecords::Reorder(std::vector<int> order) {
    m_order = std::move(order);
    std::vector<int> items;
    items.reserve(m_items.size());
    // Walking the new order and keeping what the old map calls shown sorts the shown records
    // without changing which they are.
    for (const int record : m_order)
        if (ItemOf(record) >= 0)
            items.push_back(record);
    m_items = std::move(items);
    Index();
}

void ShownRecords::Appended(int record) {
    m_order.push_back(record);
    m_items.push_back(record);
    Index();
}

int ShownRecords::Removed(int record) {
    // Looked up before the numbers shift, since afterwards this number belongs to the next record.
    const int item = ItemOf(record);
    const auto forget = [record](std::vector<int>& records) {
        records.erase(std::remove(records.begin(), records.end(), record), records.end());
        for (int& r : records)
            r -= r > record ? 1 : 0;
    };
    forget(m_order);
    forget(m_items);
    Index();
    return item;
}

int ShownRecords::RecordAt(int item) const {
    return item >= 0 && item < Count() ? m_items[static_cast<size_t>(item)] : -1;
}

int ShownRecords::ItemOf(int record) const {
    return record >= 0 && record < static_cast<int>(m_itemOf.size()) ? m_itemOf[static_cast<size_t>(record)] : -1;
}

void ShownRecords::Index() {
    m_itemOf.assign(m_order.size(), -1);
    // Equal sizes alone prove nothing about order; the loop clears the flag at the first item i
    // that doesn't show record i.
    m_inFileOrder = m_items.size() == m_order.size();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const auto record = static_cast<size_t>(m_items[i]);
        if (record < m_itemOf.size())
            m_itemOf[record] = static_cast<int>(i);
        m_inFileOrder = m_inFileOrder && record == i;
    }
}

void ShownRecords::Inserted(int row, int count) {
    const auto shift = [row, count](std::vector<int>& records) {
        for (int& r : records)
            r += r >= row ? count : 0;
    };
    // Renumbering comes first, so that row to row + count - 1 are free. With order {2,0,1} and
    // items {2,1}, Inserted(1, 1) makes them {3,0,2} and {3,2}, then {3,0,1,2} and {3,1,2}.
    shift(m_order);
    shift(m_items);
    std::vector<int> added;
    for (int r = row; r < row + count; ++r)
        added.push_back(r);
    // After the record before them in the order, and after the last record
    // shown that comes before them there.
    std::vector<bool> shown(m_order.size() + added.size(), false);
    for (const int r : m_items)
        shown[static_cast<size_t>(r)] = true;
    // Record row - 1 lies below the shifted range, so it still has its old number. For row 0 the
    // search for -1 fails and the new records go first.
    const auto before = std::find(m_order.begin(), m_order.end(), row - 1);
    const auto at = before == m_order.end() ? m_order.begin() : before + 1;
    // Counted before m_order grows, because the insert may invalidate `at`.
    size_t item = 0;
    for (auto r = m_order.begin(); r != at; ++r)
        item += shown[static_cast<size_t>(*r)] ? 1 : 0;
    m_order.insert(at, added.begin(), added.end());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(item), added.begin(), added.end());
    Index();
}

int ShownRecords::Removed(int row, int count) {
    int first = -1;
    // In a sorted list the lowest record need not have the lowest item, so all are compared: with
    // items {2,0,1}, Removed(1, 2) finds items 2 and 0 and returns 0.
    for (int r = row; r < row + count; ++r) {
        const int item = ItemOf(r);
        if (item >= 0 && (first < 0 || item < first))
            first = item;
    }
    const auto forget = [row, count](std::vector<int>& records) {
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](int r) { return r >= row && r < row + count; }),
                      records.end());
        for (int& r : records)
            r -= r >= row + count ? count : 0;
    };
    forget(m_order);
    forget(m_items);
    Index();
    return first;
}
