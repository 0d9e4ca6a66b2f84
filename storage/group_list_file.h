#pragma once
// The group list file "fileconfig.ctrl": int32 count, int32 open-group index,
// then `count` group names as strings.
#include "core/groups.h"

class CArchive;

// Reads into the store, each value the moment it is read; throws on a short
// file, leaving what was read. A count outside 0..MAX_GROUPS is a damaged file:
// the count is not kept and no name is read. An open-group index outside
// 0..MAX_GROUPS-1 becomes 0.
void ReadGroupList(CArchive& ar, CRecordStore& store);
void WriteGroupList(CArchive& ar, const CRecordStore& store);
