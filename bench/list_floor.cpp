// The floor of the window benchmarks: the record list alone, in a bare dialog,
// doing what the program does with it and nothing else. A dialog of the main
// window's size, styles and font holds one list of the record list's styles,
// created hidden at the record list's place; the open group (the group file
// "Big" in the current folder) is read with the program's codec, its columns
// inserted at their stored widths and one item inserted per record with its
// texts on demand, redraw off, and the list shown once full. No panel, no
// progress bar, no combo box, no buttons. window_bench drives it from outside:
//   kSwitch (wParam: 0 "Big", 1 "Big2")  save the open group, re-create the
//       list and load the other group into it, as a switch of groups does;
//   kExchange (wParam: first column)     the columns first and first + 1
//       deleted and inserted back with each other's widths, redraw off
//       around it, the items redrawn: what moving a property changes in the list;
//   kHoldPaint (wParam: milliseconds)    invalidates the list and keeps from
//       painting that long, for the driver's check of its paint probe.
#include "bench/window_bench.h"
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "storage/group_file.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kGroups[] = {"Big", "Big2"};
constexpr int kListId = 1000;
constexpr RECT kListRect = {10, 35, 385, 180};  // the record list's place in the main window
constexpr DWORD kListStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                             LVS_ALIGNLEFT;

struct Floor : GroupFileView {
    std::unique_ptr<CRecordStore> store = std::make_unique<CRecordStore>();
    HWND dialog = nullptr;
    HWND list = nullptr;
    int open = 0;

    void SetProgress(int) override {}
    int ColumnWidth(int column) override {
        return static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }

    void Serialize(const char* name, bool storing) {
        CFile file;
        file.Open(name, storing ? CFile::modeCreate | CFile::modeWrite : CFile::modeRead);
        CArchive ar(&file, storing ? CArchive::store : CArchive::load);
        SerializeGroup(ar, *store, *this);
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

    void Load(int group) {
        if (list)
            ::DestroyWindow(list);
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
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        ::ShowWindow(list, SW_SHOWNA);
    }

    void Switch(int group) {
        Serialize(kGroups[open], true);
        Load(group);
    }

    void Exchange(int first) {
        const int second = first + 1;
        if (second >= store->m_propertyCount)
            return;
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

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* floor = reinterpret_cast<Floor*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        floor = reinterpret_cast<Floor*>(lParam);
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        floor->dialog = dialog;
        floor->Load(0);
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOA) {
            floor->Text(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
            return TRUE;
        }
        return FALSE;
    case kSwitch:
        floor->Switch(static_cast<int>(wParam));
        return TRUE;
    case kExchange:
        floor->Exchange(static_cast<int>(wParam));
        return TRUE;
    case kHoldPaint:
        ::InvalidateRect(floor->list, nullptr, TRUE);
        ::Sleep(static_cast<DWORD>(wParam));
        return TRUE;
    case WM_CLOSE:
        ::EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// The main window's template without its controls: DIALOGEX 263 x 206 units,
// its styles, "MS Shell Dlg" 8, caption "Tolvek floor".
std::vector<WORD> BareTemplate() {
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
    text(L"Tolvek floor");
    words.push_back(8);        // point size
    words.push_back(0);        // weight
    words.push_back(0x0100);   // italic 0, charset 1 (default)
    text(L"MS Shell Dlg");
    return words;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    Floor floor;
    const std::vector<WORD> bare = BareTemplate();
    ::DialogBoxIndirectParamA(instance, reinterpret_cast<const DLGTEMPLATE*>(bare.data()), nullptr, &FloorProc,
                              reinterpret_cast<LPARAM>(&floor));
    return 0;
}
