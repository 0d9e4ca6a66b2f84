#include "ui/records/shown_records.h"

#include <algorithm>
#include <utility>

void ShownRecords::ShowAll(int count) {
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
    m_inFileOrder = m_items.size() == m_order.size();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const auto record = static_cast<size_t>(m_items[i]);
        if (record < m_itemOf.size())
            m_itemOf[record] = static_cast<int>(i);
        m_inFileOrder = m_inFileOrder && record == i;
    }
}
