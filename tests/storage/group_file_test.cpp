#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/mem_file.h"
#include "storage/group_file.h"
#include "support/archive_io.h"
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/std_string.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct RecordingView : GroupFileView {
    std::vector<int> positions;
    std::vector<int> widths;  // what the list answers for each column
    void SetProgress(int position) override { positions.push_back(position); }
    int ColumnWidth(int column) override { return column < static_cast<int>(widths.size()) ? widths[column] : 0; }
};

using Group = GroupFileData;

Bytes FileOf(const Group& g) {
    const std::string bytes = g.Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// A name from a stem and indices, "cell1.2" (appended piece by piece: GCC 12's
// -Wrestrict misfires on literal + std::string).
std::string Slot(const char* stem, size_t i) {
    std::string name(stem);
    name += std::to_string(i);
    return name;
}

std::string Slot(const char* stem, size_t i, size_t j) {
    std::string name = Slot(stem, i);
    name += '.';
    name += std::to_string(j);
    return name;
}

// P properties "p0".., R records with values "r<r>.<c>", widths 100 + i.
Group MakeGroup(int properties, int records) {
    Group g;
    for (int i = 0; i < properties; ++i) {
        g.properties.emplace_back(Slot("p", i), 10 * i - 5);
        g.widths.push_back(100 + i);
    }
    for (int r = 0; r < records; ++r) {
        g.records.emplace_back();
        for (int c = 0; c < properties; ++c)
            g.records.back().push_back(Slot("r", r, c));
    }
    return g;
}

void Load(const Bytes& bytes, CRecordStore& store, RecordingView& view) {
    LoadFrom(bytes, [&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

Bytes Save(CRecordStore& store, RecordingView& view) {
    return StoredBytes([&](CArchive& ar) { SerializeGroup(ar, store, view); });
}

// The slots the tests watch, by name: the counts, and the first four of every table.
using Snapshot = std::map<std::string, std::string>;
constexpr int kWatched = 4;

Snapshot Watch(const CRecordStore& s) {
    Snapshot slots{{"P", std::to_string(s.m_propertyCount)}, {"R", std::to_string(s.m_recordCount)}};
    for (int i = 0; i < kWatched; ++i) {
        slots[Slot("name", i)] = StdString(s.m_properties[i].name);
        slots[Slot("tag", i)] = std::to_string(s.m_properties[i].tag);
        slots[Slot("width", i)] = std::to_string(s.m_columnWidths[i]);
        for (int c = 0; c < kWatched; ++c)
            slots[Slot("cell", i, c)] = StdString(s.m_records[i][c]);
    }
    return slots;
}

// The slots that loading `g` assigns.
Snapshot Assigned(const Group& g) {
    Snapshot slots{{"P", std::to_string(g.properties.size())}, {"R", std::to_string(g.records.size())}};
    for (size_t i = 0; i < g.properties.size() && i < kWatched; ++i) {
        slots[Slot("name", i)] = g.properties[i].first;
        slots[Slot("tag", i)] = std::to_string(g.properties[i].second);
        slots[Slot("width", i)] = std::to_string(g.widths[i]);
    }
    for (size_t r = 0; r < g.records.size() && r < kWatched; ++r)
        for (size_t c = 0; c < g.records[r].size() && c < kWatched; ++c)
            slots[Slot("cell", r, c)] = g.records[r][c];
    return slots;
}

Snapshot Overlaid(Snapshot base, const Snapshot& top) {
    for (const auto& [slot, value] : top)
        base[slot] = value;
    return base;
}

// An earlier, larger group: loaded first, it puts something in every watched slot.
Group EarlierGroup() {
    Group earlier = MakeGroup(kWatched, kWatched);
    for (auto& record : earlier.records)
        for (auto& value : record)
            value = std::string("old ").append(value);
    return earlier;
}

void LoadEarlierGroup(CRecordStore& store) {
    RecordingView view;
    Load(FileOf(EarlierGroup()), store, view);
}

std::unique_ptr<CRecordStore> StoreAfterEarlierGroup() {
    auto store = std::make_unique<CRecordStore>();
    LoadEarlierGroup(*store);
    return store;
}

// Puts `g` into the store directly, as the program's editing does.
void Fill(const Group& g, CRecordStore& store) {
    store.m_propertyCount = static_cast<int32_t>(g.properties.size());
    for (size_t i = 0; i < g.properties.size(); ++i) {
        store.m_properties[i].name = CStringOf(g.properties[i].first);
        store.m_properties[i].tag = g.properties[i].second;
    }
    store.m_recordCount = static_cast<int32_t>(g.records.size());
    for (size_t r = 0; r < g.records.size(); ++r)
        for (size_t c = 0; c < g.records[r].size(); ++c)
            store.m_records[r][c] = CStringOf(g.records[r][c]);
}

TEST(GroupFile, WorkedExampleBothWays) {
    const Bytes file = {0x01, 0x00, 0x00, 0x00, 0x04, 0x4E, 0x61, 0x6D, 0x65, 0x00, 0x00, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x00, 0x03, 0x42, 0x6F, 0x62, 0x96, 0x00, 0x00, 0x00};
    auto store = std::make_unique<CRecordStore>();
    RecordingView view;
    view.widths = {150};
    Fill({{{"Name", 0}}, {{"Bob"}}, {}}, *store);
    EXPECT_EQ(Save(*store, view), file);

    auto loaded = std::make_unique<CRecordStore>();
    const Snapshot created = Watch(*loaded);
    RecordingView loadView;
    Load(file, *loaded, loadView);
    EXPECT_EQ(Watch(*loaded), Overlaid(created, {{"P", "1"}, {"R", "1"}, {"name0", "Name"},
                                                              {"cell0.0", "Bob"}, {"width0", "150"}}));
    EXPECT_EQ(loadView.positions, (std::vector<int>{0, 100}));
}

// Both ways for groups with and without cells: the writer's bytes equal the
// helper's, the reader assigns exactly the slots of the group, and progress
// runs as the cells go (storing sends a 0 first; loading starts at the first cell).
TEST(GroupFile, RoundTripsAndProgress) {
    struct Case {
        int properties, records;
        std::vector<int> loadPositions;
    };
    const Case cases[] = {
        {3, 2, {0, 16, 33, 49, 66, 83, 100}},  // the float step just below 50/3 makes the fourth 49
        {6, 1, {0, 16, 33, 49, 66, 83, 100}},
        {1, 3, {0, 33, 66, 100}},
        {3, 1, {0, 33, 66, 100}},
        {1, 1, {0, 100}},
        {0, 0, {100}},  // the 8-byte empty group file
        {0, 4, {100}},  // only the two counts
        {2, 0, {100}},  // names, tags, R = 0, widths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.properties << " x " << c.records);
        const Group g = MakeGroup(c.properties, c.records);
        const Bytes file = FileOf(g);

        auto source = std::make_unique<CRecordStore>();
        RecordingView storeView;
        storeView.widths = g.widths;
        Fill(g, *source);
        EXPECT_EQ(Save(*source, storeView), file);
        std::vector<int> storePositions{0};
        storePositions.insert(storePositions.end(), c.loadPositions.begin(), c.loadPositions.end());
        EXPECT_EQ(storeView.positions, storePositions);

        auto store = StoreAfterEarlierGroup();
        const Snapshot before = Watch(*store);
        RecordingView loadView;
        Load(file, *store, loadView);
        EXPECT_EQ(loadView.positions, c.loadPositions);
        // names, tags, widths and cells beyond the new counts keep the earlier group's
        EXPECT_EQ(Watch(*store), Overlaid(before, Assigned(g)));
    }
    EXPECT_EQ(FileOf(MakeGroup(0, 0)), Bytes(8, 0));
}

// Progress goes out right after the first cell that reaches each position, as
// the plain rule gives it cell by cell (cell c of n at c times the single-
// precision 100/n, truncated): for every property count, record counts that
// make cell counts of many sizes, and the full group.
TEST(GroupFile, EachPositionIsSentAfterTheCellThatReachesIt) {
    // Notes each position with the number of cells read by then: the store
    // starts empty and no value of the group is.
    struct CellCountingView : GroupFileView {
        const CRecordStore* store = nullptr;
        int64_t read = 0;
        std::vector<std::pair<int, int64_t>> sent;
        void SetProgress(int position) override {
            const int properties = store->m_propertyCount;
            const int64_t cells = int64_t{properties} * store->m_recordCount;
            while (read < cells && !store->m_records[read / properties][read % properties].IsEmpty())
                ++read;
            sent.emplace_back(position, read);
        }
        int ColumnWidth(int) override { return 0; }
    };
    std::vector<std::pair<int, int>> shapes{{MAX_PROPERTIES, MAX_RECORDS}, {MAX_PROPERTIES, MAX_RECORDS - 1}};
    for (int properties = 1; properties <= MAX_PROPERTIES; ++properties)
        for (const int records : {1, 2, 3, 10, 333})
            shapes.emplace_back(properties, records);
    for (const auto& [properties, records] : shapes) {
        SCOPED_TRACE(testing::Message() << properties << " x " << records);
        const int64_t cells = int64_t{properties} * records;
        const float step = static_cast<float>(100.0 / static_cast<double>(cells));
        std::vector<std::pair<int, int64_t>> expected;
        for (int64_t cell = 0; cell < cells; ++cell) {
            const int position = static_cast<int>(static_cast<double>(cell) * step);
            if (expected.empty() || expected.back().first != position)
                expected.emplace_back(position, cell + 1);
        }
        expected.emplace_back(100, cells);

        auto store = std::make_unique<CRecordStore>();
        CellCountingView view;
        view.store = store.get();
        LoadFrom(FileOf(MakeGroup(properties, records)), [&](CArchive& ar) { SerializeGroup(ar, *store, view); });
        EXPECT_EQ(view.sent, expected);
    }
}

TEST(GroupFile, FullGroupRoundTrip) {
    const Group g = [] {
        Group full = MakeGroup(MAX_PROPERTIES, MAX_RECORDS);
        full.records[MAX_RECORDS - 1][MAX_PROPERTIES - 1] = std::string(300, 'z');
        return full;
    }();
    const Bytes file = FileOf(g);
    auto store = std::make_unique<CRecordStore>();
    RecordingView view;
    Load(file, *store, view);
    // 150,000 cells, each position sent once: 0 to 99 as the cells go, then 100.
    std::vector<int> everyPosition(101);
    std::iota(everyPosition.begin(), everyPosition.end(), 0);
    EXPECT_EQ(view.positions, everyPosition);
    EXPECT_EQ(StdString(store->m_records[MAX_RECORDS - 1][MAX_PROPERTIES - 1]), std::string(300, 'z'));
    view.widths = g.widths;
    EXPECT_EQ(Save(*store, view), file);
}

// A file cut at any byte: end of file, every value completed before the cut
// is in the store (counts included), every other slot keeps what it held.
TEST(GroupFile, FileCutAtEveryByte) {
    FileBytes file;
    std::vector<std::pair<size_t, Snapshot>> completed;  // file offset where a value ends, the slot it fills
    auto ends = [&](const std::string& slot, const std::string& value) {
        completed.push_back({file.Size(), {{slot, value}}});
    };
    const std::string long255(255, 'L');
    file.Int32(2), ends("P", "2");
    file.Str("Name"), ends("name0", "Name");
    file.Int32(7), ends("tag0", "7");
    file.Wide(u"Phone"), ends("name1", "Phone");
    file.Int32(-1), ends("tag1", "-1");
    file.Int32(2), ends("R", "2");
    file.Str("Bob"), ends("cell0.0", "Bob");
    file.Str(long255), ends("cell0.1", long255);
    file.Str(""), ends("cell1.0", "");
    file.Raw({0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}).Raw("x"), ends("cell1.1", "x");  // a 32-bit prefix
    file.Int32(150), ends("width0", "150");
    file.Int32(90), ends("width1", "90");

    auto store = StoreAfterEarlierGroup();
    const Snapshot before = Watch(*store);
    const Bytes whole = file.Bytes();
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        Snapshot expected = before;
        for (const auto& [end, slot] : completed)
            if (end <= cut)
                expected = Overlaid(expected, slot);
        const Bytes head(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        RecordingView view;
        const int error = ArchiveErrorOf([&] { Load(head, *store, view); });
        EXPECT_EQ(error, cut < whole.size() ? CArchiveException::endOfFile : CArchiveException::none) << cut;
        EXPECT_EQ(Watch(*store), expected) << "cut at " << cut;
        LoadEarlierGroup(*store);  // back to the earlier group for the next cut
    }
}

TEST(GroupFile, LastByteCutFailsOnTheLastWidthWithTheEndOfFileText) {
    Bytes file = FileOf(MakeGroup(2, 3));
    file.pop_back();
    auto store = std::make_unique<CRecordStore>();
    RecordingView view;
    try {
        Load(file, *store, view);
        FAIL() << "the cut file loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_STREQ(e.GetErrorMessage().GetString(), "An attempt was made to access an unnamed file past its end.");
    }
    EXPECT_EQ(StdString(store->m_records[2][1]), "r2.1");
    EXPECT_EQ(store->m_columnWidths[0], 100);
    EXPECT_EQ(view.positions.back(), 83);  // no 100: the routine did not finish
}

TEST(GroupFile, ExtraBytesAreIgnored) {
    const Group g = MakeGroup(2, 2);
    const Bytes file = FileBytes().Raw(g.Bytes()).Raw("trailing garbage").Raw({0xFF, 0xFF}).Bytes();
    auto store = StoreAfterEarlierGroup();
    const Snapshot before = Watch(*store);
    RecordingView view;
    Load(file, *store, view);
    EXPECT_EQ(Watch(*store), Overlaid(before, Assigned(g)));
}

// Counts beyond the store's capacity are refused as damage before they are
// stored or anything beyond them is read.
TEST(GroupFile, DamagedCountsAreRefused) {
    const std::pair<FileBytes, Snapshot> cases[] = {
        {FileBytes().Int32(-1), {}},
        {FileBytes().Int32(31).Str("Name"), {}},
        {FileBytes().Int32(INT32_MIN), {}},
        {FileBytes().Int32(INT32_MAX), {}},
        {FileBytes().Int32(1).Str("Name").Int32(5).Int32(-1), {{"P", "1"}, {"name0", "Name"}, {"tag0", "5"}}},
        {FileBytes().Int32(1).Str("Name").Int32(5).Int32(5001).Str("v"),
         {{"P", "1"}, {"name0", "Name"}, {"tag0", "5"}}},
        {FileBytes().Int32(0).Int32(INT32_MAX), {{"P", "0"}}},
    };
    for (const auto& [file, changed] : cases) {
        auto store = StoreAfterEarlierGroup();
        const Snapshot before = Watch(*store);
        RecordingView view;
        const Bytes bytes = file.Bytes();
        EXPECT_EQ(ArchiveErrorOf([&] { Load(bytes, *store, view); }), CArchiveException::genericException)
            << testing::PrintToString(bytes);
        EXPECT_EQ(Watch(*store), Overlaid(before, changed)) << testing::PrintToString(bytes);
    }
}

TEST(GroupFile, CountsAtTheCapacitiesAreAccepted) {
    for (const Group& g : {MakeGroup(MAX_PROPERTIES, 0), MakeGroup(0, MAX_RECORDS)}) {
        auto store = std::make_unique<CRecordStore>();
        RecordingView view;
        Load(FileOf(g), *store, view);
        EXPECT_EQ(store->m_propertyCount, static_cast<int>(g.properties.size()));
        EXPECT_EQ(store->m_recordCount, static_cast<int>(g.records.size()));
    }
}

// Wide strings (written by another program) are converted on reading and
// written back narrow. Under Windows the conversion code page is the ANSI one,
// 1251 in the test run; natively it is 1251.
TEST(GroupFile, WideStringsAreReadAndStoredNarrow) {
    struct Case {
        std::u16string wide;
        std::string narrow;
    };
    const Case cases[] = {
        {u"Bob", "Bob"},
        {u"", ""},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442", "\xCF\xF0\xE8\xE2\xE5\xF2"},  // Privet in Cyrillic
        {u"\u0418\u043C\u044F", "\xC8\xEC\xFF"},                              // its last letter is the byte FF
        {u"\u4E2D", "?"},  // not in the code page: its default character
    };
    for (const Case& c : cases) {
        const Bytes file =
            FileBytes().Int32(1).Wide(c.wide).Int32(3).Int32(1).Wide(c.wide).Int32(150).Bytes();
        auto store = std::make_unique<CRecordStore>();
        RecordingView view;
        Load(file, *store, view);
        EXPECT_EQ(StdString(store->m_properties[0].name), c.narrow);
        EXPECT_EQ(StdString(store->m_records[0][0]), c.narrow);
        view.widths = {150};
        EXPECT_EQ(Save(*store, view), FileBytes().Int32(1).Str(c.narrow).Int32(3).Int32(1).Str(c.narrow).Int32(150).Bytes());
    }
}

}  // namespace
