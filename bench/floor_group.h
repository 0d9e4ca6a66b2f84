#pragma once
// What both window floors share: the open group read and written with the
// program's codec, and the record list made, filled and redrawn the plain
// way. A floor dialog owns one FloorGroup and forwards its list's text
// requests to Text.
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <utility>
#include <vector>

namespace floor_group {

constexpr const char* kGroups[] = {"Big", "Big2"};
constexpr int kListId = 1000;                   // the record list's id in the main window
constexpr RECT kListRect = {10, 35, 385, 180};  // the record list's place in the main window
constexpr DWORD kListStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                             LVS_ALIGNLEFT;

struct FloorGroup : GroupFileView {
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
    HWND dialog = nullptr;
    HWND list = nullptr;
    int open = 0;

    HWND progress = nullptr;  // the main window's progress bar; the list-only floor has none

    // The codec's positions go to the bar as the program must send them (each
    // new one, PBM_SETPOS), the cheapest plain way: with the bar's redraw off
    // for the file's run and one redraw after it. With its redraw on, the 101
    // positions of a full group cost the bar some 70 ms under Wine, with it
    // off about 10.
    void SetProgress(int position) override {
        if (progress)
            ::SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    }
    int ColumnWidth(int column) override {
        return static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }

    void Serialize(const char* name, bool storing) {
        CFile file;
        file.Open(name, storing ? CFile::modeCreate | CFile::modeWrite : CFile::modeRead);
        CArchive ar(&file, storing ? CArchive::store : CArchive::load);
        if (progress)
            ::SendMessageA(progress, WM_SETREDRAW, FALSE, 0);
        SerializeGroup(ar, *store, *this);
        if (progress) {
            ::SendMessageA(progress, WM_SETREDRAW, TRUE, 0);
            ::InvalidateRect(progress, nullptr, TRUE);
        }
        ar.Close();
        file.Close();
    }

    // At `width`, or without one (-1).
    void InsertColumn(int i, int width = -1) {
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0u);
        column.fmt = LVCFMT_LEFT;
        column.cx = width;
        column.pszText = const_cast<char*>(store->m_properties[i].name.GetString());
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }

    void SetColumnWidth(int column, int width) {
        ::SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
    }

    // Destroys the list there is (`old`, or the one made last), reads `group`
    // and fills a new hidden list with it, redraw off; row `selected` is
    // highlighted (none: -1). The caller shows the list.
    void LoadHidden(int group, int selected, HWND old = nullptr) {
        if (HWND gone = old ? old : list)
            ::DestroyWindow(gone);
        list = ::CreateWindowExA(0, WC_LISTVIEWA, "", kListStyle, kListRect.left, kListRect.top,
                                 kListRect.right - kListRect.left, kListRect.bottom - kListRect.top, dialog,
                                 reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        open = group;
        Serialize(kGroups[group], false);
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < store->m_propertyCount; ++i)
            InsertColumn(i, store->m_columnWidths[i]);
        ::SendMessageA(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(store->m_recordCount), 0);
        for (int r = 0; r < store->m_recordCount; ++r) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        if (selected >= 0 && selected < store->m_recordCount) {
            LVITEMA state{};
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&state));
        }
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }

    // The list's columns first and first + 1 deleted and inserted back with
    // each other's widths, redraw off around it, the items redrawn. False when
    // there is no second column.
    bool ExchangeColumns(int first) {
        const int second = first + 1;
        if (second >= store->m_propertyCount)
            return false;
        std::swap(store->m_properties[first], store->m_properties[second]);
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        const int firstWidth = ColumnWidth(first), secondWidth = ColumnWidth(second);
        ::SendMessageA(list, LVM_DELETECOLUMN, static_cast<WPARAM>(second), 0);
        ::SendMessageA(list, LVM_DELETECOLUMN, static_cast<WPARAM>(first), 0);
        InsertColumn(first);
        InsertColumn(second);
        SetColumnWidth(first, secondWidth);
        SetColumnWidth(second, firstWidth);
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        return true;
    }

    void Text(NMLVDISPINFOA& info) const {
        LVITEMA& item = info.item;
        if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
            return;
        const bool inside = item.iItem >= 0 && item.iItem < store->m_recordCount && item.iSubItem >= 0 &&
                            item.iSubItem < store->m_propertyCount;
        ::lstrcpynA(item.pszText, inside ? store->m_records[item.iItem][item.iSubItem].GetString() : "",
                    item.cchTextMax);
    }
};

// What both floor dialogs answer alike: the list's text requests and the
// close. Whether `message` was one of them.
inline bool AnswerCommon(HWND dialog, const FloorGroup* floor, UINT message, LPARAM lParam) {
    if (message == WM_NOTIFY && floor && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOA) {
        floor->Text(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
        return true;
    }
    if (message == WM_CLOSE) {
        ::EndDialog(dialog, 0);
        return true;
    }
    return false;
}

// The main window's template without its controls: DIALOGEX 263 x 206 units,
// its styles, "MS Shell Dlg" 8, caption `caption`.
inline std::vector<WORD> BareTemplate(const wchar_t* caption) {
    std::vector<WORD> words;
    const auto put32 = [&words](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    const auto text = [&words](const wchar_t* value) {
        for (; *value; ++value)
            words.push_back(static_cast<WORD>(*value));
        words.push_back(0);
    };
    words.push_back(1);       // dlgVer
    words.push_back(0xFFFF);  // signature: DLGTEMPLATEEX
    put32(0);                 // helpID
    put32(WS_EX_APPWINDOW);
    put32(DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    words.push_back(0);  // no controls
    for (const WORD value : {0, 0, 263, 206})
        words.push_back(value);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    text(caption);
    words.push_back(8);       // point size
    words.push_back(0);       // weight
    words.push_back(0x0100);  // italic 0, charset 1 (default)
    text(L"MS Shell Dlg");
    return words;
}

}  // namespace floor_group
