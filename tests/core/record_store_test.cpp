#include "core/record_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A new store holds nothing, and all its 150,000 value slots, names and group
// names share the one empty representation (no text storage of their own).
TEST(RecordStore, IsCreatedEmpty) {
    const auto store = std::make_unique<CRecordStore>();
    const CString empty;
    EXPECT_EQ(store->m_groupCount, 0);
    EXPECT_EQ(store->m_propertyCount, 0);
    EXPECT_EQ(store->m_recordCount, 0);
    EXPECT_EQ(store->m_currentGroup, 0);
    int unshared = 0;
    for (const CString& name : store->m_groups)
        unshared += !name.SharesBufferWith(empty);
    for (const PropertyDef& property : store->m_properties) {
        unshared += !property.name.SharesBufferWith(empty);
        EXPECT_EQ(property.tag, 0);
    }
    for (const RecordRow& row : store->m_records)
        for (const CString& value : row)
            unshared += !value.SharesBufferWith(empty);
    EXPECT_EQ(unshared, 0);
    for (int32_t width : store->m_columnWidths)
        EXPECT_EQ(width, 0);
}

}  // namespace
