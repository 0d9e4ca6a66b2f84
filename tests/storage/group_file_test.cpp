#include "framework/archive.h"
#include "framework/mem_file.h"
#include "storage/group_file.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RecordingView : GroupFileView {
    std::vector<int> positions;
    int width = 150;
    void SetProgress(int position) override { positions.push_back(position); }
    int ColumnWidth(int) override { return width; }
};

TEST(GroupFile, WorkedExampleRoundTrip) {
    auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = 1;
    store->m_properties[0].name = "Name";
    store->m_recordCount = 1;
    store->m_records[0][0] = "Bob";
    RecordingView view;
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        SerializeGroup(ar, *store, view);
        ar.Close();
    }
    const auto expected = FileBytes().Int32(1).Str("Name").Int32(0).Int32(1).Str("Bob").Int32(150).Bytes();
    EXPECT_EQ(out.Bytes(), expected);
    EXPECT_EQ(out.Bytes().size(), 25u);
}

}  // namespace
