// The group list file reader on any bytes, held against a reading of the
// format that shares no code with it (fuzz/reference_reader.h): a negative
// count is refused; a count above the table's 50 slots keeps the names that
// fit, up to 50, and the reading then fails, as a list not read whole; an
// open-group index outside the table becomes 0; every name read whole lands
// in its slot and nothing outside the 50 slots is touched. What it accepts must write back as the bytes of the format, made
// byte by byte by the tests' own encoder.
#include "fuzz/fuzz_load.h"
#include "fuzz/reference_reader.h"
#include "storage/group_list_file.h"
#include "support/group_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the reference reading expects: the count it accepted (-1: none), the
// index as the store keeps it, and the names it read whole.
struct Expected {
    int failure = CArchiveException::none;
    int32_t count = -1;
    int32_t index = 0;
    std::vector<std::string> names;
};

Expected ReadReference(const uint8_t* data, size_t size) {
    ReferenceReader in(data, size);
    Expected e;
    const auto read = [&] {
        int32_t count = 0;
        if (!in.Int32(count))
            return;
        if (count < 0) {
            in.Refuse();
            return;
        }
        const bool fits = count <= MAX_GROUPS;
        e.count = fits ? count : 0;
        if (!in.Int32(e.index))
            return;
        if (e.index < 0 || e.index >= MAX_GROUPS)
            e.index = 0;
        for (int i = 0; i < (fits ? count : MAX_GROUPS); ++i) {
            std::string name;
            if (!in.String(name))
                return;
            e.names.push_back(name);
            if (!fits)
                e.count = i + 1;
        }
        if (!fits)
            in.Refuse();
    };
    read();
    e.failure = in.Failure();
    return e;
}

bool Matches(const CRecordStore& store, const Expected& e) {
    if (store.m_groupCount != (e.count < 0 ? 0 : e.count) || store.m_currentGroup != e.index)
        return false;
    for (size_t i = 0; i < e.names.size(); ++i)
        if (!SameText(store.m_groups[i], e.names[i]))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CRecordStore* const loaded = new CRecordStore;
    loaded->m_groupCount = 0;
    loaded->m_currentGroup = 0;
    const Expected expected = ReadReference(data, size);
    const int failure = ArchiveFailureOf(
        data, size, [](CArchive& ar) { ReadGroupList(ar, loaded->Groups(), loaded->m_currentGroup); });
    if (failure != expected.failure || !Matches(*loaded, expected))
        std::abort();
    if (failure == CArchiveException::none &&
        !WritesExactly(GroupListBytes(loaded->m_groupCount, loaded->m_currentGroup, expected.names),
                       [](CArchive& ar) { WriteGroupList(ar, loaded->Groups(), loaded->m_currentGroup); }))
        std::abort();
    return 0;
}
