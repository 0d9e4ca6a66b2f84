#pragma once
// The main window's parts that the whole-window and the least floors make
// alike: the data folder held, the group list read into the combo box, the
// record panel and its canvas as two nested child dialogs from their
// templates, and a plain static for the link label. Windows, the C++
// standard library and the templates' ids only.
#include "bench/floor_group.h"
#include "res/resource.h"
#include "res/settings.h"

#include <cstring>
#include <string>

namespace floor_window {

constexpr RECT kPanelRect = {10, 185, 220, 320};  // the record panel's place in the main window
constexpr int kPanelWidth = kPanelRect.right - kPanelRect.left, kPanelHeight = kPanelRect.bottom - kPanelRect.top;
constexpr int kFieldLeft = 5, kFieldWidth = 175, kFieldHeight = 15;  // a label's or an edit's place on the canvas
constexpr POINT kLinkAt = {10, 320};

struct FloorWindow : floor_group::FloorGroup {
    HWND panel = nullptr;
    HWND canvas = nullptr;
    HFONT font = nullptr;

    // The main window `window` captioned `caption`, the folder held, the
    // combo box filled from the group list, the panel and canvas made (their
    // procedures get `param`) and placed. Returns the open group's index.
    int Open(HWND window, const char* caption, DLGPROC panelProc, DLGPROC canvasProc, LPARAM param) {
        dialog = window;
        progress = ::GetDlgItem(dialog, IDC_LOAD_PROGRESS);
        ::SetWindowTextA(dialog, caption);
        floor_group::HoldFolder();
        int current = 0;
        groups = floor_group::ReadGroupList(current);
        for (const std::string& name : groups)
            ::SendDlgItemMessageA(dialog, IDC_GROUP_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        panel = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_RECORD_PANEL), dialog, panelProc, param);
        canvas = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_RECORD_CANVAS), panel, canvasProc, param);
        for (HWND parent : {panel, canvas})
            ::SetWindowLongPtrA(parent, GWL_EXSTYLE, ::GetWindowLongPtrA(parent, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        font = reinterpret_cast<HFONT>(::SendMessageA(panel, WM_GETFONT, 0, 0));
        ::MoveWindow(panel, kPanelRect.left, kPanelRect.top, kPanelWidth, kPanelHeight, FALSE);
        ::MoveWindow(canvas, 0, 0, kPanelWidth, kPanelHeight, FALSE);
        ::ShowWindow(canvas, SW_SHOW);
        return current;
    }

    // After the first load: the panel after the list in the tab order, shown,
    // and the link label made as wide and high as its text.
    void Finish() {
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

    // The combo box's selection on group `index`, the open one.
    void ChooseInCombo(int index) {
        ::SendDlgItemMessageA(dialog, IDC_GROUP_COMBO, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    static INT_PTR CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
};

}  // namespace floor_window
