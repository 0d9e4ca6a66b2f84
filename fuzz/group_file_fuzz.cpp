// The group file reader on any bytes, held against a reading of the format
// that shares no code with it (fuzz/reference_reader.h): it must accept what
// that accepts and fill the store alike, refuse the rest with the same archive
// error after storing what came before it, and never touch memory outside the
// store's tables. What it accepts must then write back as the bytes of the
// format, made byte by byte by the tests' own encoder (FileBytes).
#include "fuzz/fuzz_load.h"
#include "fuzz/reference_reader.h"
#include "storage/group_file.h"
#include "support/group_files.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// What the reference reading expects of the store: the counts it accepted
// (-1: none) and how many values of each kind it read whole, in file order,
// before the file ended or was refused.
struct Expected {
    int failure = CArchiveException::none;
    int32_t properties = -1, records = -1;
    size_t names = 0, tags = 0, cells = 0, widths = 0;
    GroupFileData group;
};

// A count is kept only when the store can hold it.
bool Count(ReferenceReader& in, int32_t capacity, int32_t& kept) {
    int32_t count = 0;
    if (!in.Int32(count))
        return false;
    if (count < 0 || count > capacity)
        return in.Refuse();
    kept = count;
    return true;
}

Expected ReadReference(const uint8_t* data, size_t size) {
    ReferenceReader in(data, size);
    Expected e;
    GroupFileData& g = e.group;
    const auto read = [&] {
        if (!Count(in, MAX_PROPERTIES, e.properties))
            return;
        const auto columns = static_cast<size_t>(e.properties);
        g.properties.resize(columns);
        for (auto& [name, tag] : g.properties) {
            if (!in.String(name))
                return;
            ++e.names;
            if (!in.Int32(tag))
                return;
            ++e.tags;
        }
        if (!Count(in, MAX_RECORDS, e.records))
            return;
        for (int32_t r = 0; r < e.records; ++r)  // a record's row once the file reaches it
            for (std::string& value : g.records.emplace_back(columns)) {
                if (!in.String(value))
                    return;
                ++e.cells;
            }
        g.widths.resize(columns);
        for (int32_t& width : g.widths) {
            if (!in.Int32(width))
                return;
            ++e.widths;
        }
    };
    read();
    e.failure = in.Failure();
    return e;
}

// The store holds every count and value that the reference read whole; a
// count refused, or a value cut short, leaves its slot as it was.
bool Matches(const CRecordStore& store, const Expected& e) {
    const GroupFileData& g = e.group;
    if ((e.properties >= 0 && store.m_propertyCount != e.properties) ||
        (e.records >= 0 && store.m_recordCount != e.records))
        return false;
    for (size_t i = 0; i < e.names; ++i)
        if (!SameText(store.m_properties[i].name, g.properties[i].first) ||
            (i < e.tags && store.m_properties[i].tag != g.properties[i].second))
            return false;
    const size_t columns = g.properties.size();
    for (size_t k = 0; k < e.cells; ++k)
        if (!SameText(store.m_records[k / columns][k % columns], g.records[k / columns][k % columns]))
            return false;
    for (size_t i = 0; i < e.widths; ++i)
        if (store.m_columnWidths[i] != g.widths[i])
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader assigns every slot it reports through the counts, so the
    // store can be reused from one input to the next.
    static CRecordStore* const loaded = new CRecordStore;
    const Expected expected = ReadReference(data, size);
    FuzzView view;
    const int failure = ArchiveFailureOf(data, size, [&](CArchive& ar) { SerializeGroup(ar, *loaded, view); });
    if (failure != expected.failure || !Matches(*loaded, expected))
        std::abort();
    FuzzView writing;
    writing.widths = loaded->m_columnWidths;
    if (failure == CArchiveException::none &&
        !WritesExactly(expected.group.Bytes(), [&](CArchive& ar) { SerializeGroup(ar, *loaded, writing); }))
        std::abort();
    return 0;
}
