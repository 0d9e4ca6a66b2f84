/*
 * Edits the open group's properties through the table view: adding fills a slot before the count
 * takes it in, while moving and deleting both go through one slot exchange.
 */
#include "core/properties.h"

#include <utility>

namespace {

// Slots `a` and `b` exchange their property and, in every record, their values.
void ExchangeSlots(const PropertyTable& table, int a, int b) {
    std::swap(table.properties[a], table.properties[b]);
    for (int r = 0; r < table.RecordCount(); ++r)
        std::swap(table.records[r][a], table.records[r][b]);
}

}  // namespace

int AddProperty(const PropertyTable& table) {
    const int n = table.PropertyCount();
    if (n < 0 || n >= MAX_PROPERTIES)
        return -1;
    // The slot may still hold a deleted property's name and values, since DeleteProperty only
    // moves them past the count.
    table.properties[n].name = kNewPropertyName;
    for (int r = 0; r < table.RecordCount(); ++r)
        table.records[r][n].Empty();
    *table.propertyCount = n + 1;
    return n;
}

bool RenameProperty(const PropertyTable& table, int index, const CString& name) {
    if (!table.InUse(index))
        return false;
    table.properties[index].name = name;
    return true;
}

bool ExchangeProperties(const PropertyTable& table, int first) {
    if (!table.InUse(first) || !table.InUse(first + 1))
        return false;
    ExchangeSlots(table, first, first + 1);
    return true;
}

bool DeleteProperty(const PropertyTable& table, int index) {
    if (!table.InUse(index))
        return false;
    // With four properties and index 1, slots 1-2 then 2-3 are exchanged, so the removed one is in
    // slot 3 when the count becomes 3.
    for (int p = index; p + 1 < table.PropertyCount(); ++p)
        ExchangeSlots(table, p, p + 1);
    --*table.propertyCount;
    return true;
}
