// The window floors' own group file codec (bench/floor_codec.h) against the
// program's: a floor that reads, writes or tells the progress bar otherwise
// than the program would is no floor. Each file is read and written again by
// both; the bytes written, the progress positions and the refusals must agree.
#include "bench/floor_codec.h"
#include "framework/portable/wide_text.h"
#include "storage/group_file.h"
#include "support/archive_io.h"
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/std_string.h"

#ifdef _WIN32
#include "bench/floor_group.h"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The wide texts converted as the floors convert them: under Windows their
// own conversion (the ANSI code page, 1251 in the test run); natively the
// program's, the only one there is.
std::string Narrow(const char16_t* units, size_t count) {
#ifdef _WIN32
    return floor_group::Narrow(units, count);
#else
    return StdString(WideToAnsi(units, static_cast<int>(count)));
#endif
}

// The positions as the main window passes them on to its bar: each new one
// of a file's run (CMainDlg::SetProgress).
struct ProgramView : GroupFileView {
    std::vector<int> positions;
    std::vector<int> widths;
    void SetProgress(int position) override {
        if (positions.empty() || positions.back() != position)
            positions.push_back(position);
    }
    int ColumnWidth(int column) override { return widths[column]; }
};

// What each codec made of a file: whether it was read whole, the positions
// of the load and of the save, and the bytes saved (the widths as read).
struct Outcome {
    bool read = false;
    std::vector<int> loadPositions, savePositions;
    Bytes saved;
};

Outcome ByTheProgram(const Bytes& file) {
    Outcome outcome;
    auto store = std::make_unique<CRecordStore>();
    ProgramView view;
    outcome.read = ArchiveErrorOf([&] { LoadFrom(file, [&](CArchive& ar) { SerializeGroup(ar, *store, view); }); }) ==
                   CArchiveException::none;
    if (!outcome.read)
        return outcome;
    outcome.loadPositions = std::move(view.positions);
    view.positions.clear();
    view.widths.assign(store->m_columnWidths, store->m_columnWidths + store->m_propertyCount);
    outcome.saved = StoredBytes([&](CArchive& ar) { SerializeGroup(ar, *store, view); });
    outcome.savePositions = std::move(view.positions);
    return outcome;
}

Outcome ByTheFloor(const Bytes& file) {
    Outcome outcome;
    floor_codec::Group group;
    group.bytes.assign(file.begin(), file.end());
    outcome.read = floor_codec::Decode(group, Narrow, [&](int p) { outcome.loadPositions.push_back(p); });
    if (!outcome.read)
        return outcome;
    const std::string saved = floor_codec::Encode(
        group, [&](int column) { return group.widths[column]; }, [&](int p) { outcome.savePositions.push_back(p); });
    outcome.saved.assign(saved.begin(), saved.end());
    return outcome;
}

void ExpectAlike(const char* what, const Bytes& file) {
    SCOPED_TRACE(what);
    const Outcome program = ByTheProgram(file), floor = ByTheFloor(file);
    EXPECT_EQ(floor.read, program.read);
    EXPECT_EQ(floor.loadPositions, program.loadPositions);
    EXPECT_EQ(floor.savePositions, program.savePositions);
    EXPECT_EQ(floor.saved, program.saved);
}

Bytes FileOf(const GroupFileData& group) {
    const std::string bytes = group.Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// One property "Name" (tag 7) and one record holding `value`, width 150.
FileBytes OneValue() { return std::move(FileBytes().Int32(1).Str("Name").Int32(7).Int32(1)); }

TEST(FloorCodec, WritesAndTellsWhatTheProgramDoes) {
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"the empty group", FileBytes().Int32(0).Int32(0).Bytes()},
        {"properties, no records", FileOf(GridGroup(3, 0))},
        {"records, no properties", FileBytes().Int32(0).Int32(4).Bytes()},
        {"one cell", FileOf(GridGroup(1, 1))},
        {"six cells: 0 16 33 49 66 83 100", FileOf(GridGroup(3, 2))},
        {"a full group of mixed values", FileOf(GridGroup(30, 5000, MixedValues(7)))},
        {"5 x 500 of mixed values", FileOf(GridGroup(5, 500, MixedValues(8)))},
        {"values of 254 and 255 bytes", OneValue().Str(Letters(254)).Int32(150).Bytes()},
        {"values of 255 and 65533 bytes", FileBytes().Int32(2).Str(Letters(255)).Int32(0).Str("b").Int32(1).Int32(1)
                                              .Str(Letters(255)).Str(Letters(65533)).Int32(150).Int32(151).Bytes()},
        {"a value of 65534 bytes", OneValue().Str(Letters(65534)).Int32(150).Bytes()},
        {"a long prefix for a short value", OneValue().Raw({0xFF, 0x03, 0x00}).Raw("abc").Int32(150).Bytes()},
        {"a 32-bit prefix for a short value",
         OneValue().Raw({0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}).Raw("ab").Int32(150).Bytes()},
        {"a 64-bit prefix", OneValue().Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0})
                                .Raw("a").Int32(150).Bytes()},
        {"a zero byte inside a value", OneValue().Str(std::string("ab\0cd", 5)).Int32(150).Bytes()},
        {"wide texts", FileBytes().Int32(1).Wide(u"\u0418\u043C\u044F").Int32(0).Int32(2).Wide(u"Bob")
                           .Wide(u"\u4E2D").Int32(150).Bytes()},
        {"a wide text with a zero unit", OneValue().Wide(std::u16string(u"ab\0c", 4)).Int32(150).Bytes()},
        {"widths beyond 16 bits and negative", FileBytes().Int32(2).Str("a").Int32(0).Str("b").Int32(-3).Int32(0)
                                                   .Int32(65636).Int32(-1).Bytes()},
        {"bytes after the last width", OneValue().Str("v").Int32(150).Raw({1, 2, 3}).Bytes()},
        {"31 properties", FileBytes().Int32(31).Bytes()},
        {"a negative record count", FileBytes().Int32(0).Int32(-1).Bytes()},
        {"5001 records", FileBytes().Int32(0).Int32(5001).Bytes()},
        {"a 64-bit length beyond 2^31 - 1",
         OneValue().Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0}).Int32(150).Bytes()},
    };
    for (const Case& c : cases)
        ExpectAlike(c.what, c.file);
}

// A file cut anywhere is refused by both, and one whole is read by both.
TEST(FloorCodec, RefusesEveryCutFileAsTheProgramDoes) {
    const Bytes whole = FileBytes()
                            .Int32(2).Str("Имя").Int32(1).Str(Letters(300)).Int32(2)
                            .Int32(2).Str("a").Str("").Str(Letters(70000)).Wide(u"\u0416")
                            .Int32(100).Int32(200).Bytes();
    for (size_t size = 0; size <= whole.size(); size += size < 400 || whole.size() - size < 400 ? 1 : 997) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(ByTheFloor(cut).read, ByTheProgram(cut).read) << size << " of " << whole.size() << " bytes";
    }
    EXPECT_TRUE(ByTheFloor(whole).read);
}

TEST(FloorCodec, ReadsTheGroupList) {
    floor_codec::GroupList list;
    const std::string bytes = GroupListBytes(2, 1, {"Big", "Группа"});
    list.texts.bytes.assign(bytes.begin(), bytes.end());
    ASSERT_TRUE(floor_codec::DecodeList(list, Narrow));
    EXPECT_EQ(list.open, 1);
    ASSERT_EQ(list.names.size(), 2u);
    EXPECT_EQ(list.names[0], "Big");
    EXPECT_EQ(list.names[1], "Группа");
    list.texts.bytes.pop_back();
    EXPECT_FALSE(floor_codec::DecodeList(list, Narrow));
}

}  // namespace
