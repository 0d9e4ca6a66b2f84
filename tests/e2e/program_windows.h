#pragma once
// The real program's windows as another process finds them.
#include <windows.h>

#include <cstring>

namespace program_windows {

struct Search {
    DWORD process;
    HWND found;
};

inline BOOL CALLBACK MatchMain(HWND hWnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hWnd, &process);
    char title[64] = {};
    GetWindowTextA(hWnd, title, sizeof title);
    if ((search->process == 0 || process == search->process) && std::strcmp(title, "Tolvek") == 0 &&
        IsWindowVisible(hWnd)) {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace program_windows

// The program's visible main window: of `process`, or of any process when 0.
inline HWND FindMainWindow(DWORD process) {
    program_windows::Search search{process, nullptr};
    EnumWindows(&program_windows::MatchMain, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The child at any depth with the control id `id` (popups, which may share ids, left out).
inline HWND FindDescendant(HWND parent, int id) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id && !(GetWindowLongPtrA(child, GWL_STYLE) & WS_POPUP))
            return child;
        if (HWND found = FindDescendant(child, id))
            return found;
    }
    return nullptr;
}
