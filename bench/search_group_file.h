#pragma once
// The search benchmarks' full group (search_group.h) as a group file, written
// byte by byte, and the group list that opens it, in a fresh current folder,
// with the real main window open on it (Windows only).
#include "bench/search_group.h"
#include "support/group_files.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/temp_folder.h"

#include <string>
#include <vector>

// Writes the group file "Big" and the group list naming it, open.
inline bool PutSearchGroup() {
    GroupFileData group = GridGroup(MAX_PROPERTIES, 0);
    const std::vector<std::string> values = SearchGroupValues();
    for (auto row = values.begin(); row != values.end(); row += MAX_PROPERTIES)
        group.records.emplace_back(row, row + MAX_PROPERTIES);
    TempFolder::Put("Big", group.Bytes());
    TempFolder::Put("fileconfig.ctrl", FileBytes().Int32(1).Int32(0).Str("Big").String());
    return true;
}

// The folder, the main window open on the full group, every message box recorded.
struct SearchGroupOnScreen {
    TempFolder folder;
    bool put = PutSearchGroup();
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg& dlg = window.Open();
};
