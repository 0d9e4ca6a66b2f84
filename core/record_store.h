#pragma once
// The data of the open group and of the group list. Every table exists in full
// from the start; a count says how much of it is in use, and slots beyond a
// count carry nothing (nothing clears them when a count shrinks).
#include "framework/portable/cstring.h"

#include <cstdint>

constexpr int MAX_GROUPS = 50;
constexpr int MAX_PROPERTIES = 30;
constexpr int MAX_RECORDS = 5000;

struct PropertyDef {
    CString name;
    int32_t tag = 0;  // carried by the group file, interpreted by nobody
};

// One record: a value per property slot.
using RecordRow = CString[MAX_PROPERTIES];

struct CRecordStore {
    CString m_groups[MAX_GROUPS];  // slot i is item i of the group combo box
    int32_t m_groupCount = 0;
    PropertyDef m_properties[MAX_PROPERTIES];
    RecordRow m_records[MAX_RECORDS];  // m_records[r][p]: property p of record r
    int32_t m_recordCount = 0;
    int32_t m_propertyCount = 0;
    int32_t m_columnWidths[MAX_PROPERTIES] = {};  // as read from the last group file
    int32_t m_currentGroup = 0;                    // index in m_groups of the open group
};
