/*
 * Adds, removes and edits rows of the open group, checking row and property against the counts
 * before touching a slot.
 */
#include "core/records.h"

int AppendRecord(const PropertyTable& table) {
    const int row = table.RecordCount();
    if (row < 0 || row >= MAX_RECORDS)
        return -1;
    // A row beyond the count can still hold a deleted record's texts.
    for (int p = 0; p < table.PropertyCount(); ++p)
        table.records[row][p].Empty();
    table.records[row][0] = kNewRecordText;
    *table.recordCount = row + 1;
    return row;
}

bool DeleteRecord(const PropertyTable& table, int row) {
    if (!table.HoldsRecord(row))
        return false;
    // Ascending order reads each row before overwriting it: with four records and row 1, row 2
    // goes to 1, then 3 to 2.
    for (int r = row; r < table.RecordCount() - 1; ++r)
        for (int p = 0; p < table.PropertyCount(); ++p)
            table.records[r][p] = table.records[r + 1][p];
    --*table.recordCount;
    return true;
}

bool SetValue(const PropertyTable& table, int row, int property, const CString& text) {
    if (!table.HoldsRecord(row) || !table.InUse(property))
        return false;
    table.records[row][property] = text;
    return true;
}
