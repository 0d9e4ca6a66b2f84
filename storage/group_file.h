#pragma once
// The group file: one group's properties, records and column widths.
//
//   int32 P; P x (string name, int32 tag); int32 R;
//   R x P strings (record by record); P x int32 column width
//
// Counts are stored the moment they are read, and every slot is assigned as
// soon as its value has been read, so a file cut short leaves what came
// before it in the store.
#include "core/record_store.h"

class CArchive;

// What the codec needs of the window that shows the group. A load or save of
// a group's file (storage/group_files.h) tells it first that the codec begins
// and last, also when the run fails, that it has ended.
class GroupFileView {
public:
    virtual void SetProgress(int position) = 0;  // 0 to 100
    virtual int ColumnWidth(int column) = 0;     // for storing: the list's width of that column
    virtual void BeginProgress() {}
    virtual void EndProgress() noexcept {}
protected:
    ~GroupFileView() = default;
};

// Stores when the archive is storing, loads otherwise. A property count outside
// 0..MAX_PROPERTIES or a record count outside 0..MAX_RECORDS is refused as a
// damaged file (CArchiveException genericException) before it is stored.
void SerializeGroup(CArchive& ar, CRecordStore& store, GroupFileView& view);

// How far a load came, kept up to date value by value: after a load that
// failed it names the value that could not be read and where in the file it
// begins, and how many records were read whole before it.
struct GroupFileReach {
    enum Part { propertyCount, propertyName, propertyTag, recordCount, value, columnWidth, end };
    Part part = propertyCount;
    int index = 0;        // the property of a name, tag, value or width
    int record = 0;       // the record of a value
    int wholeRecords = 0; // records read whole
    int32_t count = 0;    // the count last read, also one that was refused
    uint64_t offset = 0;  // where the part begins; at `end`, the bytes read
};

// Loads as SerializeGroup does, the same reads in the same order, keeping
// `reach`; a record count beyond MAX_RECORDS is refused only after the first
// MAX_RECORDS records have been read (reach.wholeRecords says how many were).
void LoadGroupKeepingReach(CArchive& ar, CRecordStore& store, GroupFileView& view, GroupFileReach& reach);
