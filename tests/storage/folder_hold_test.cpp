// The hold on a data folder: one holder at a time, seen by others with its
// note, gone when its holder lets go (as when its process ends); a file left
// by a holder that died holds nothing.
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
    // Let go of, the hold's file is gone.
    EXPECT_FALSE(IsFolderHeld());
    EXPECT_EQ(TempFolder::Names(), std::vector<std::string>{});
    TempFolder::Put("fileconfig.lock", "tolvek 99\n");  // left by a crash
    EXPECT_FALSE(IsFolderHeld());
    CFileLock again;
    EXPECT_EQ(TakeFolderHold(again, "tolvek-data", 7), CFileLock::taken);
}

}  // namespace
