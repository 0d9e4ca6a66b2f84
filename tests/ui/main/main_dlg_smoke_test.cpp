/*
 * Opens the main window on a one-record group, expects that record in the list, then closes it and
 * expects the same file bytes back.
 */
#include "support/file_bytes.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

TEST(MainWindowSmoke, LoadsTheOpenGroupAndSavesItAtClose) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    const std::string group = FileBytes().Int32(1).Str("Name").Int32(7).Int32(1).Str("Bob").Int32(90).String();
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(1).Int32(0).Str("A").String());
    TempFolder::Put("A", group);
    MainWindow window;
    CMainDlg& dlg = window.Open();
    EXPECT_EQ(dlg.RecordList().GetItemCount(), 1);
    EXPECT_EQ(dlg.RecordList().GetItemText(0, 0), CString("Bob"));
    window.Close();
    // Comparing whole bytes also covers values the list checks above don't read, such as the 7 and
    // the 90.
    EXPECT_EQ(TempFolder::Get("A"), group);
    EXPECT_TRUE(boxes.boxes.empty());
}
