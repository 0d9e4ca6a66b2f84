// The group file reader on any bytes: it may refuse them with an archive error,
// but it must never touch memory outside the store's tables, and what it
// accepts must write back and read again to the same group.
#include "fuzz/fuzz_load.h"
#include "storage/group_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct FuzzView : GroupFileView {
    const int32_t* widths = nullptr;
    int last = 0;
    void SetProgress(int position) override {
        if (position < last || position > 100)
            std::abort();  // progress only moves forward, within the bar
        last = position;
    }
    int ColumnWidth(int column) override { return widths ? widths[column] : 0; }
};

bool SameGroup(const CRecordStore& a, const CRecordStore& b) {
    if (a.m_propertyCount != b.m_propertyCount || a.m_recordCount != b.m_recordCount)
        return false;
    for (int i = 0; i < a.m_propertyCount; ++i)
        if (!SameText(a.m_properties[i].name, b.m_properties[i].name) || a.m_properties[i].tag != b.m_properties[i].tag ||
            a.m_columnWidths[i] != b.m_columnWidths[i])
            return false;
    for (int r = 0; r < a.m_recordCount; ++r)
        for (int c = 0; c < a.m_propertyCount; ++c)
            if (!SameText(a.m_records[r][c], b.m_records[r][c]))
                return false;
    return true;
}

bool Load(const void* bytes, size_t size, CRecordStore& store) {
    FuzzView view;
    return LoadsWithoutError(bytes, size, [&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader assigns every slot it reports through the counts, so the two
    // stores can be reused from one input to the next.
    static CRecordStore* const loaded = new CRecordStore;
    static CRecordStore* const reloaded = new CRecordStore;
    if (!Load(data, size, *loaded)) {
        if (loaded->m_propertyCount < 0 || loaded->m_propertyCount > MAX_PROPERTIES || loaded->m_recordCount < 0 ||
            loaded->m_recordCount > MAX_RECORDS)
            std::abort();
        return 0;
    }
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        FuzzView view;
        view.widths = loaded->m_columnWidths;
        SerializeGroup(ar, *loaded, view);
        ar.Close();
    }
    if (!Load(out.Bytes().data(), out.Bytes().size(), *reloaded) || !SameGroup(*loaded, *reloaded))
        std::abort();
    return 0;
}
