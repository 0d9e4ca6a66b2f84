#pragma once
// The real program's windows as another process finds them.
#include <windows.h>

#include <functional>
#include <string>

namespace program_windows {

struct Search {
    DWORD process;
    const std::function<bool(HWND)>& match;
    HWND found = nullptr;
};

inline BOOL CALLBACK Match(HWND hWnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hWnd, &process);
    if ((search->process == 0 || process == search->process) && IsWindowVisible(hWnd) && search->match(hWnd)) {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace program_windows

// A Unix path (as ctest and the scripts pass it) becomes the Wine drive path Z:\...
inline std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

// A window's or a control's text. GetWindowText gives another process's
// controls no text, so they are asked themselves (WM_GETTEXT), never waiting
// long on a window that does not answer.
inline std::string TextOf(HWND window) {
    char text[256] = {};
    if (GetWindowTextA(window, text, sizeof text) == 0) {
        DWORD_PTR copied = 0;
        SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                            &copied);
    }
    return text;
}

// A visible top-level window that `match` accepts: of `process`, or of any process when 0.
inline HWND FindTopWindow(DWORD process, const std::function<bool(HWND)>& match) {
    program_windows::Search search{process, match};
    EnumWindows(&program_windows::Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program's main window.
inline HWND FindMainWindow(DWORD process) {
    return FindTopWindow(process, [](HWND window) { return TextOf(window) == "Tolvek"; });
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
