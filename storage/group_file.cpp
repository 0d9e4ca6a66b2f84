#include "storage/group_file.h"

#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"

namespace {

// The step is rounded to single precision first, which is why six cells give
// 0, 16, 33, 49, 66, 83: the float just below 50/3 makes the fourth 49.
class ProgressSteps {
public:
    explicit ProgressSteps(int64_t cells) : m_step(cells > 0 ? static_cast<float>(100.0 / cells) : 0.0f) {}
    int At(int64_t cell) const { return static_cast<int>(static_cast<double>(cell) * m_step); }
    // The first cell after `cell` and before `cells` whose position is past
    // `cell`'s, or `cells`: positions never fall as cells rise, so a halving
    // search finds it.
    int64_t NextRise(int64_t cell, int64_t cells) const {
        const int position = At(cell);
        int64_t low = cell + 1, high = cells;
        while (low < high) {
            const int64_t middle = low + (high - low) / 2;
            if (At(middle) > position)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }

private:
    float m_step;
};

// Visits the cells in file order (record by record), in runs of cells of one
// record, and sends the progress position after each cell where it rises: a
// full group's 150,000 cells make 100 positions, and a call per cell cost the
// load of a full group a tenth of its time. The cells where it rises are
// found ahead and end the runs, so that no cell pays for working out a
// position and a run of values is read in one call (CArchive::ReadStrings).
// visit(r, from, to) visits cells `from` to `to` - 1 of record r.
template <class VisitRun>
void EachRun(int properties, int records, GroupFileView& view, VisitRun visit) {
    const int64_t cells = static_cast<int64_t>(properties) * records;
    const ProgressSteps progress(cells);
    int64_t cell = 0, rise = 0;  // the first cell sends its position
    for (int r = 0; r < records; ++r) {
        for (int from = 0; from < properties;) {
            const int to = rise - cell < properties - from ? from + static_cast<int>(rise - cell) + 1 : properties;
            visit(r, from, to);
            cell += to - from;
            from = to;
            if (cell - 1 == rise) {
                view.SetProgress(progress.At(rise));
                rise = progress.NextRise(rise, cells);
            }
        }
    }
}

int32_t ReadCount(CArchive& ar, int32_t capacity, int32_t& read) {
    int32_t count = 0;
    ar >> count;
    read = count;
    if (count < 0 || count > capacity)
        throw CArchiveException(CArchiveException::genericException);
    return count;
}

void Store(CArchive& ar, const CRecordStore& store, GroupFileView& view) {
    const int properties = store.m_propertyCount;
    const int records = store.m_recordCount;
    ar << store.m_propertyCount;
    for (int i = 0; i < properties; ++i)
        ar << store.m_properties[i].name << store.m_properties[i].tag;
    view.SetProgress(0);
    ar << store.m_recordCount;
    EachRun(properties, records, view, [&](int r, int from, int to) {
        for (int c = from; c < to; ++c)
            ar << store.m_records[r][c];
    });
    for (int i = 0; i < properties; ++i)
        ar << static_cast<int32_t>(view.ColumnWidth(i));
    view.SetProgress(100);
}

// `kKeep`: whether `at` follows the load value by value (LoadGroupKeepingReach); the
// main window's loads (SerializeGroup) pay nothing for it.
template <bool kKeep>
void Load(CArchive& ar, CRecordStore& store, GroupFileView& view, GroupFileReach& at) {
    using Part = GroupFileReach::Part;
    const auto reach = [&](Part part, int index, int record) {
        if constexpr (kKeep)
            at = {part, index, record, at.wholeRecords, at.count, ar.GetPosition()};
    };
    at = GroupFileReach{};
    store.m_propertyCount = ReadCount(ar, MAX_PROPERTIES, at.count);
    const int properties = store.m_propertyCount;
    for (int i = 0; i < properties; ++i) {
        reach(Part::propertyName, i, 0);
        ar >> store.m_properties[i].name;
        reach(Part::propertyTag, i, 0);
        ar >> store.m_properties[i].tag;
    }
    reach(Part::recordCount, 0, 0);
    // Kept, a count beyond the capacity still has its first MAX_RECORDS
    // records read (salvage takes them) before the file is refused.
    const GroupFileReach countAt = at;
    store.m_recordCount = ReadCount(ar, kKeep ? INT32_MAX : MAX_RECORDS, at.count);
    if (store.m_recordCount > MAX_RECORDS)
        store.m_recordCount = MAX_RECORDS;
    const int records = store.m_recordCount;
    EachRun(properties, records, view, [&](int r, int from, int to) {
        if constexpr (kKeep) {
            for (int c = from; c < to; ++c) {
                reach(Part::value, c, r);
                ar >> store.m_records[r][c];
                at.wholeRecords = r + (c + 1 == properties);
            }
        } else {
            ar.ReadStrings(&store.m_records[r][from], static_cast<size_t>(to - from));
        }
    });
    at.wholeRecords = records;
    if (at.count > MAX_RECORDS) {
        at = {Part::recordCount, 0, 0, records, at.count, countAt.offset};
        throw CArchiveException(CArchiveException::genericException);
    }
    for (int i = 0; i < properties; ++i) {
        reach(Part::columnWidth, i, 0);
        ar >> store.m_columnWidths[i];
    }
    reach(Part::end, 0, 0);
    view.SetProgress(100);
}

}  // namespace

void SerializeGroup(CArchive& ar, CRecordStore& store, GroupFileView& view) {
    if (ar.IsStoring()) {
        Store(ar, store, view);
        return;
    }
    GroupFileReach reach;
    Load<false>(ar, store, view, reach);
}

void LoadGroupKeepingReach(CArchive& ar, CRecordStore& store, GroupFileView& view, GroupFileReach& reach) {
    Load<true>(ar, store, view, reach);
}
