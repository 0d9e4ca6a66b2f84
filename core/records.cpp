#include "core/records.h"

int AppendRecord(CRecordStore& store) {
    const int row = store.m_recordCount;
    if (row < 0 || row >= MAX_RECORDS)
        return -1;
    for (int p = 0; p < store.m_propertyCount; ++p)
        store.m_records[row][p].Empty();
    store.m_records[row][0] = kNewRecordText;
    store.m_recordCount = row + 1;
    return row;
}

bool DeleteRecord(CRecordStore& store, int row) {
    if (row < 0 || row >= store.m_recordCount)
        return false;
    for (int r = row; r < store.m_recordCount - 1; ++r)
        for (int p = 0; p < store.m_propertyCount; ++p)
            store.m_records[r][p] = store.m_records[r + 1][p];
    --store.m_recordCount;
    return true;
}
