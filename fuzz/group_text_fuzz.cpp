// A table read from any bytes, as CSV or JSON (the first byte picks which,
// and the delimiter): it is refused with TextError or held within the store's
// capacities, and then written and read again it is the same group: byte for
// byte through JSON, its names and values through CSV.
#include "framework/portable/archive.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"
#include "formats/table_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct QuietView : GroupFileView {
    const int32_t* widths = nullptr;
    void SetProgress(int) override {}
    int ColumnWidth(int column) override { return widths[column]; }
};

std::string Saved(CRecordStore& store, bool withTagsAndWidths) {
    int32_t widths[MAX_PROPERTIES] = {};
    QuietView view;
    view.widths = withTagsAndWidths ? store.m_columnWidths : widths;
    int32_t tags[MAX_PROPERTIES];
    for (int i = 0; i < store.m_propertyCount; ++i) {
        tags[i] = store.m_properties[i].tag;
        if (!withTagsAndWidths)
            store.m_properties[i].tag = 0;
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    SerializeGroup(ar, store, view);
    ar.Close();
    for (int i = 0; i < store.m_propertyCount; ++i)
        store.m_properties[i].tag = tags[i];
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

// Writes `from` as `format`, reads the text into `to`; false when refused.
bool Again(CRecordStore& from, CRecordStore& to, ReadOptions options, TextFormat format) {
    options.format = format;
    WriteOptions written;
    written.format = format;
    written.encoding = options.encoding;
    written.delimiter = options.delimiter;
    const std::vector<int> rows = AllRows(from.Table());
    try {
        ReadTable(WriteTable({from.Table(), rows, from.m_columnWidths}, written), options, to.Table(), to.m_columnWidths);
    } catch (const TextError&) {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CRecordStore* const store = new CRecordStore;
    static CRecordStore* const again = new CRecordStore;
    if (size == 0)
        return 0;
    ReadOptions options;
    options.format = data[0] & 1 ? TextFormat::json : TextFormat::csv;
    options.delimiter = ",;\t"[(data[0] >> 1) % 3];
    options.encoding = data[0] & 8 ? TextEncoding::cp1251 : TextEncoding::utf8;
    options.header = !(data[0] & 16);
    options.replaceUnmappable = data[0] & 32;
    if (options.format == TextFormat::json)
        options.encoding = TextEncoding::utf8;
    try {
        ReadTable(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), options, store->Table(),
                  store->m_columnWidths);
    } catch (const TextError&) {
        return 0;
    }
    if (store->m_propertyCount < 0 || store->m_propertyCount > MAX_PROPERTIES || store->m_recordCount < 0 ||
        store->m_recordCount > MAX_RECORDS)
        std::abort();
    options.header = true;
    if (!Again(*store, *again, options, TextFormat::json) || Saved(*again, true) != Saved(*store, true))
        std::abort();
    if (store->m_propertyCount > 0 &&
        (!Again(*store, *again, options, TextFormat::csv) || Saved(*again, false) != Saved(*store, false)))
        std::abort();
    return 0;
}
