// The hold on a data folder: one holder at a time, seen by others with its
// note, gone when its holder lets go (as when its process ends).
#include "storage/folder_hold.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(FolderHold, OneHolderAtATimeSeenWithItsNote) {
    TempFolder folder;
    EXPECT_FALSE(IsFolderHeld());
    {
        CFileLock first;
        ASSERT_EQ(TakeFolderHold(first, "tolvek", 4242), CFileLock::taken);
        FolderHolder holder;
        ASSERT_TRUE(IsFolderHeld(&holder));
        EXPECT_EQ(holder.program, "tolvek");
        EXPECT_EQ(holder.processId, 4242ul);
        // Looking twice does not drop the hold.
        EXPECT_TRUE(IsFolderHeld());

        CFileLock second;
        EXPECT_EQ(TakeFolderHold(second, "tolvek-data", 7), CFileLock::heldElsewhere);
        EXPECT_FALSE(second.Holds());
        ASSERT_TRUE(IsFolderHeld(&holder));
        EXPECT_EQ(holder.program, "tolvek");  // the refused one wrote no note
    }
    // The file stays behind, holding nothing: the next start takes it.
    EXPECT_FALSE(IsFolderHeld());
    CFileLock again;
    EXPECT_EQ(TakeFolderHold(again, "tolvek-data", 7), CFileLock::taken);
}

}  // namespace
