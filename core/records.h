#pragma once
// The data operations on the records of the open group.
#include "core/record_store.h"

constexpr char kNewRecordText[] = "New Record";

// Appends a record holding "New Record" in property 0 and empty values in the
// other properties in use. Returns its row, or -1 when the group already holds
// MAX_RECORDS records (nothing changes then).
int AppendRecord(const PropertyTable& table);

// Removes record `row`, moving every later record up one row. Returns false,
// changing nothing, when `row` names no record.
bool DeleteRecord(const PropertyTable& table, int row);

// Record `row` takes `text` as its value of `property`. False, changing
// nothing, when either names nothing in use.
bool SetValue(const PropertyTable& table, int row, int property, const CString& text);
