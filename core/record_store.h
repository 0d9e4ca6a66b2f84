#pragma once
// core: the record store, the data operations on groups and the one
// vocabulary of changes to the open group's properties and records
// (changes.h), in memory only: nothing here opens, renames or deletes a file.
//
// The data of the open group and of the group list. Every table exists in
// full from the start; a count says how much of it is in use, and slots beyond
// a count carry nothing (nothing clears them when a count shrinks). Code outside the store sees its tables through two views, one for
// the group list and one for the open group's properties and records, which
// hold the one range check of each.
#include "framework/portable/cstring.h"

#include <cstdint>

constexpr int MAX_GROUPS = 50;
constexpr int MAX_PROPERTIES = 30;
constexpr int MAX_RECORDS = 5000;

// A new column's width: a property made in the property editor or by an
// import, and every column of a loaded group until its stored width applies.
constexpr int kNewColumnWidth = 150;

struct PropertyDef {
    CString name;
    int32_t tag = 0;  // carried by the group file, interpreted by nobody
};

// One record: a value per property slot.
using RecordRow = CString[MAX_PROPERTIES];

// A group list: names in slots 0 to count - 1 of a table of MAX_GROUPS slots.
struct GroupList {
    CString* names;
    int32_t* count;

    int Count() const noexcept { return *count; }
    // Whether `index` names a group in the list.
    bool Holds(int index) const noexcept { return index >= 0 && index < *count && index < MAX_GROUPS; }
    CString& operator[](int index) const noexcept { return names[index]; }
};

// The open group's properties and records.
struct PropertyTable {
    PropertyDef* properties;  // MAX_PROPERTIES slots
    int32_t* propertyCount;
    RecordRow* records;  // MAX_RECORDS rows
    int32_t* recordCount;
    // MAX_PROPERTIES slots, the column widths that go with the properties (none: not kept)
    int32_t* columnWidths = nullptr;

    int PropertyCount() const noexcept { return *propertyCount; }
    int RecordCount() const noexcept { return *recordCount; }
    // Whether `index` names a property in use.
    bool InUse(int index) const noexcept { return index >= 0 && index < *propertyCount && index < MAX_PROPERTIES; }
    // Whether `row` names a record.
    bool HoldsRecord(int row) const noexcept { return row >= 0 && row < *recordCount && row < MAX_RECORDS; }
};

struct CRecordStore {
    CString m_groups[MAX_GROUPS];  // slot i is item i of the group combo box
    int32_t m_groupCount = 0;
    PropertyDef m_properties[MAX_PROPERTIES];
    RecordRow m_records[MAX_RECORDS];  // m_records[r][p]: property p of record r
    int32_t m_recordCount = 0;
    int32_t m_propertyCount = 0;
    int32_t m_columnWidths[MAX_PROPERTIES] = {};  // as read from the last group file, kept by the changes
    int32_t m_currentGroup = 0;                    // index in m_groups of the open group

    GroupList Groups() noexcept { return {m_groups, &m_groupCount}; }
    PropertyTable Table() noexcept {
        return {m_properties, &m_propertyCount, m_records, &m_recordCount, m_columnWidths};
    }
};
