#pragma once
// Windows only: groups of a given shape for the window tests of the record
// list and the record panel, and small probes of those two views.
#ifdef _WIN32
#include "support/group_files.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/std_string.h"
#include "support/temp_folder.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Writes each group's file and the group list naming them in this order,
// with group `open` open.
inline void PutGroups(const std::vector<std::pair<std::string, GroupFileData>>& groups, int open = 0) {
    std::vector<std::string> names;
    for (const auto& [name, group] : groups) {
        TempFolder::Put(name.c_str(), group.Bytes());
        names.push_back(name);
    }
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(static_cast<int32_t>(names.size()), open, names));
}

// A fresh current folder holding `groups`, and the main window opened on it;
// every message box is recorded.
struct GroupsOnScreen {
    explicit GroupsOnScreen(const std::vector<std::pair<std::string, GroupFileData>>& groups, int open = 0) {
        PutGroups(groups, open);
        dlg = &window.Open();
    }
    TempFolder folder;
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg* dlg = nullptr;
};

// Left, top, right, bottom: a rectangle that prints well when a check fails.
using Edges = std::array<long, 4>;

// `window`'s rectangle in the client pixels of `reference`.
inline Edges RectIn(HWND window, HWND reference) {
    RECT r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

inline Edges EdgesOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Runs what waits in this thread's queue as the program's modal loops do:
// through the message filter first, then translated and dispatched.
inline void PumpMessages() {
    MSG message;
    for (int i = 0; i < 10000 && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        PumpOneMessage(message);
}

inline HWND CanvasOf(CMainDlg& dlg) { return dlg.Panel().m_pCanvas->GetSafeHwnd(); }

// What the panel's edits show, pair by pair.
inline std::vector<std::string> PanelTexts(CMainDlg& dlg) {
    std::vector<std::string> texts;
    for (int i = 0; i < dlg.Panel().m_fieldCount; ++i)
        texts.push_back(StdString(dlg.Panel().m_edits[i].GetWindowText()));
    return texts;
}

// Record `row` as the store holds it, for the properties in use.
inline std::vector<std::string> StoreRow(CMainDlg& dlg, int row) {
    std::vector<std::string> values;
    for (int c = 0; c < dlg.Store().m_propertyCount; ++c)
        values.push_back(StdString(dlg.Store().m_records[row][c]));
    return values;
}

// Item `row` of the record list, column by column, for the properties in use.
inline std::vector<std::string> ListRow(CMainDlg& dlg, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < dlg.Store().m_propertyCount; ++c)
        texts.push_back(StdString(dlg.RecordList().GetItemText(row, c)));
    return texts;
}

// The first column of every list item: which records the list shows.
inline std::vector<std::string> ListFirstColumn(CMainDlg& dlg) {
    std::vector<std::string> texts;
    for (int r = 0; r < dlg.RecordList().GetItemCount(); ++r)
        texts.push_back(StdString(dlg.RecordList().GetItemText(r, 0)));
    return texts;
}


// A mouse click on list item `row` as the main window sees it: the list
// highlights and focuses the item and puts its selection mark there, then
// NM_CLICK arrives.
inline void ClickRow(HWND main, int row) {
    const HWND list = ::GetDlgItem(main, IDC_RECORD_LIST);
    LVITEMA state{};
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    ::SendMessageA(list, LVM_SETSELECTIONMARK, 0, row);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = IDC_RECORD_LIST;
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    ::SendMessageA(main, WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&click));
}
inline void ClickRow(MainWindow& window, int row) { ClickRow(window->GetSafeHwnd(), row); }

// A click on the record list's header of column `column`, as the main window hears of it.
inline void ClickHeader(HWND main, int column) {
    NMLISTVIEW click{};
    click.hdr.hwndFrom = ::GetDlgItem(main, IDC_RECORD_LIST);
    click.hdr.idFrom = IDC_RECORD_LIST;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    ::SendMessageA(main, WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&click));
}
#endif
