// The whole-window floor of the window benchmarks: the window the program
// must show, made the plainest way, with no program logic. The main window's
// template with every control; the record panel and its canvas as two nested
// child dialogs from their templates; a label and an edit per property made
// with CreateWindowEx and WM_SETFONT; a plain static for the link label; the
// group combo box filled; the group (the group file "Big" in the current
// folder) read with the program's codec into a list made and filled as the
// list-only floor does, row 0 highlighted and its values in the edits; the
// progress bar told each position the codec gives, as the program must.
// window_bench drives it from outside with the list-only floor's messages:
//   kSwitch (wParam: 0 "Big", 1 "Big2")  save the open group, re-create the
//       list, rename the labels and set the edits, load the other group;
//   kExchange (wParam: first property)   the properties first and first + 1
//       exchange places: their columns, their values in every record, their
//       labels and their edits.
// Started with --empty it shows only a bare dialog of the main window's size:
// the base of the memory measure.
#include "bench/floor_group.h"
#include "bench/window_bench.h"
#include "res/resource.h"
#include "res/settings.h"

#include <cstring>

using floor_group::FloorGroup;

namespace {

constexpr RECT kPanelRect = {10, 185, 220, 320};  // the record panel's place in the main window
constexpr int kFieldLeft = 5, kFieldWidth = 175, kFieldHeight = 15;
constexpr POINT kLinkAt = {10, 320};

struct WindowFloor : FloorGroup {
    HWND panel = nullptr;
    HWND canvas = nullptr;
    HFONT font = nullptr;
    HWND labels[MAX_PROPERTIES] = {};
    HWND edits[MAX_PROPERTIES] = {};
    int pairs = 0;

    // Row 0's values in the edits, empty where there is none.
    void ShowRow0() {
        for (int i = 0; i < pairs; ++i)
            ::SetWindowTextA(edits[i], store->m_recordCount > 0 ? store->m_records[0][i].GetString() : "");
    }

    // One pair per property: the pairs there are renamed, the difference made or destroyed.
    void ShowPairs() {
        const int count = store->m_propertyCount;
        for (; pairs > count; --pairs) {
            ::DestroyWindow(labels[pairs - 1]);
            ::DestroyWindow(edits[pairs - 1]);
        }
        for (int i = 0; i < pairs; ++i)
            ::SetWindowTextA(labels[i], store->m_properties[i].name.GetString());
        for (; pairs < count; ++pairs) {
            const int top = 2 * kFieldHeight * pairs;
            labels[pairs] = ::CreateWindowExA(0, "STATIC", store->m_properties[pairs].name.GetString(),
                                              WS_CHILD | WS_VISIBLE, kFieldLeft, top, kFieldWidth, kFieldHeight,
                                              canvas, reinterpret_cast<HMENU>(IDC_FIELD_LABEL), nullptr, nullptr);
            ::SendMessageA(labels[pairs], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            edits[pairs] = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                             kFieldLeft, top + kFieldHeight, kFieldWidth, kFieldHeight, canvas,
                                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_FIELD_EDIT_FIRST + pairs)),
                                             nullptr, nullptr);
            ::SendMessageA(edits[pairs], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        ShowRow0();
    }

    void Load(int group, HWND old = nullptr) {
        LoadHidden(group, 0, old);
        ::SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowPairs();
        ::SendDlgItemMessageA(dialog, IDC_GROUP_COMBO, CB_SETCURSEL, static_cast<WPARAM>(group), 0);
        ::ShowWindow(list, SW_SHOWNA);
    }

    void Start(HWND window) {
        dialog = window;
        progress = ::GetDlgItem(dialog, IDC_LOAD_PROGRESS);
        ::SetWindowTextA(dialog, "Tolvek window floor");
        for (const char* name : floor_group::kGroups)
            ::SendDlgItemMessageA(dialog, IDC_GROUP_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        panel = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_RECORD_PANEL), dialog, &ChildProc, 0);
        canvas = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_RECORD_CANVAS), panel, &ChildProc, 0);
        for (HWND parent : {panel, canvas})
            ::SetWindowLongPtrA(parent, GWL_EXSTYLE, ::GetWindowLongPtrA(parent, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        font = reinterpret_cast<HFONT>(::SendMessageA(panel, WM_GETFONT, 0, 0));
        ::MoveWindow(panel, kPanelRect.left, kPanelRect.top, kPanelRect.right - kPanelRect.left,
                     kPanelRect.bottom - kPanelRect.top, FALSE);
        ::MoveWindow(canvas, 0, 0, kPanelRect.right - kPanelRect.left, kPanelRect.bottom - kPanelRect.top, FALSE);
        ::ShowWindow(canvas, SW_SHOW);
        Load(0, ::GetDlgItem(dialog, floor_group::kListId));
        ::SetWindowPos(panel, list, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(panel, SW_SHOW);

        const HWND link = ::CreateWindowExA(0, "STATIC", kMakerWebAddress, WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                                            kLinkAt.x, kLinkAt.y, 0, 0, dialog,
                                            reinterpret_cast<HMENU>(IDC_LINK_LABEL), nullptr, nullptr);
        ::SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SIZE extent{};
        const HDC dc = ::GetDC(link);
        const HGDIOBJ previous = ::SelectObject(dc, font);
        ::GetTextExtentPoint32A(dc, kMakerWebAddress, static_cast<int>(std::strlen(kMakerWebAddress)), &extent);
        ::SelectObject(dc, previous);
        ::ReleaseDC(link, dc);
        ::SetWindowPos(link, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER);
    }

    void Switch(int group) {
        Serialize(floor_group::kGroups[open], true);
        Load(group);
    }

    void Exchange(int first) {
        if (!ExchangeColumns(first))
            return;
        const int second = first + 1;
        for (int r = 0; r < store->m_recordCount; ++r)
            std::swap(store->m_records[r][first], store->m_records[r][second]);
        for (const int i : {first, second}) {
            ::SetWindowTextA(labels[i], store->m_properties[i].name.GetString());
            ::SetWindowTextA(edits[i], store->m_recordCount > 0 ? store->m_records[0][i].GetString() : "");
        }
    }

    static INT_PTR CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
};

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* floor = reinterpret_cast<WindowFloor*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        reinterpret_cast<WindowFloor*>(lParam)->Start(dialog);
        return TRUE;
    case kSwitch:
        floor->Switch(static_cast<int>(wParam));
        return TRUE;
    case kExchange:
        floor->Exchange(static_cast<int>(wParam));
        return TRUE;
    default:
        return floor_group::AnswerCommon(dialog, floor, message, lParam);
    }
}

INT_PTR CALLBACK EmptyProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        ::EndDialog(dialog, 0);
    return message == WM_INITDIALOG || message == WM_CLOSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (std::strstr(commandLine, "--empty")) {
        const std::vector<WORD> bare = floor_group::BareTemplate(L"Tolvek empty");
        ::DialogBoxIndirectParamA(instance, reinterpret_cast<const DLGTEMPLATE*>(bare.data()), nullptr, &EmptyProc, 0);
        return 0;
    }
    WindowFloor floor;
    ::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), nullptr, &FloorProc,
                      reinterpret_cast<LPARAM>(&floor));
    return 0;
}
