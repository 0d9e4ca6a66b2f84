#pragma once
// The group list file "fileconfig.ctrl": int32 count, int32 open-group index,
// then `count` group names as strings.
#include "core/record_store.h"

class CArchive;

// Reads into `groups` and `current`, each value the moment it is read; throws
// on a short file, leaving what was read. A negative count is a damaged file:
// the count is not kept and no name is read. A count above MAX_GROUPS names
// more groups than the program holds: the names are read while they last, up
// to MAX_GROUPS, the count is the number read, and the read then ends with a
// CArchiveException (genericException), since the list was not read whole. An
// open-group index outside 0..MAX_GROUPS-1 becomes 0.
void ReadGroupList(CArchive& ar, const GroupList& groups, int32_t& current);

// How far a read came, kept up to date value by value: after a read that
// failed it names the value that could not be read and where it begins.
struct GroupListReach {
    enum Part { groupCount, openGroup, name, end };
    Part part = groupCount;
    int index = 0;        // the name being read
    int32_t count = 0;    // the count read, also one that was refused
    uint64_t offset = 0;  // where the part begins; at `end`, the bytes read
};
// Reads as ReadGroupList does, the same reads in the same order, keeping `reach`.
void ReadGroupList(CArchive& ar, const GroupList& groups, int32_t& current, GroupListReach& reach);
void WriteGroupList(CArchive& ar, const GroupList& groups, int32_t current);

// After ReadGroupList: the names that follow those the count announced (a
// list that an earlier version or another program left longer than its
// count), appended while there is room and each is whole.
void ReadTrailingGroupNames(CArchive& ar, const GroupList& groups);
