// Tells a script that drives the real program with real input where to click
// and when the program is ready for the next input. Waits up to ten seconds
// for the program's main window (or its window captioned CAPTION) and in it:
//   e2e_probe point ID [CAPTION]  the window in front; prints the screen centre of control ID as "X Y"
//   e2e_probe focus ID [CAPTION]  the keyboard focus on control ID
//   e2e_probe length ID N [CAPTION] N characters in control ID
//   e2e_probe row N               prints the screen centre of the record list's row N as "X Y"
//   e2e_probe header N            prints the screen centre of the record list's column header N as "X Y"
//   e2e_probe room                prints "L T R B MAXIMISED ROWS FIELDS": the main window's rectangle,
//                                 whether it is maximised, how many rows the list and how many
//                                 whole fields the record panel show
//   e2e_probe active ID           the main window in front with the keyboard focus on control ID
//   e2e_probe moved ID            the main window in front with the keyboard focus on another of its
//                                 controls than ID; prints that control's id
//   e2e_probe windows N CAPTION   exactly N visible windows captioned CAPTION
//   e2e_probe items N             N items in the record list
//   e2e_probe says ID TEXT        control ID's text is TEXT
//   e2e_probe hidden ID           control ID is not shown (or does not exist)
//   e2e_probe client              prints the main window's client area on the screen: "L T R B"
//   e2e_probe field ID            prints control ID's rectangle on the screen: "L T R B"
//   e2e_probe inview 1|0          the record list's current row (its selection mark) in view, or not
//   e2e_probe text ID [CAPTION]   prints control ID's text (UTF-8)
//   e2e_probe count ID [CAPTION]  prints how many items list ID holds (a list view or a list box)
// and exits 1 when that does not come.
#include "e2e/program_windows.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Reached(const char* what, HWND main, HWND control, int length) {
    if (std::strcmp(what, "point") == 0) {
        // In front means placed by the window manager: the position holds.
        if (GetForegroundWindow() != main)
            return false;
        RECT rect;
        GetWindowRect(control, &rect);
        std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        return true;
    }
    if (std::strcmp(what, "focus") == 0) {
        GUITHREADINFO thread = {};
        thread.cbSize = sizeof thread;
        return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread) && thread.hwndFocus == control;
    }
    if (std::strcmp(what, "row") == 0) {
        // Rows stand under the header, each as high as the list's approximate
        // view grows with one more item (asked without passing a pointer).
        RECT list, header;
        GetWindowRect(control, &list);
        const auto headerWindow = reinterpret_cast<HWND>(SendMessageA(control, LVM_GETHEADER, 0, 0));
        GetWindowRect(headerWindow, &header);
        const auto height = [&](int items) {
            return HIWORD(SendMessageA(control, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(items), MAKELPARAM(-1, -1)));
        };
        const int rowHeight = height(2) - height(1);
        if (rowHeight <= 0)
            return false;
        std::printf("%ld %ld\n", (list.left + list.right) / 2, header.bottom + rowHeight * length + rowHeight / 2);
        return true;
    }
    if (std::strcmp(what, "header") == 0) {
        // Columns stand side by side from the list's left edge, the list not scrolled sideways.
        RECT list, header;
        GetWindowRect(control, &list);
        GetWindowRect(reinterpret_cast<HWND>(SendMessageA(control, LVM_GETHEADER, 0, 0)), &header);
        long left = list.left + GetSystemMetrics(SM_CXBORDER);
        for (int i = 0; i < length; ++i)
            left += static_cast<long>(SendMessageA(control, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
        const long width = static_cast<long>(SendMessageA(control, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(length), 0));
        if (width <= 0)
            return false;
        std::printf("%ld %ld\n", left + width / 2, (header.top + header.bottom) / 2);
        return true;
    }
    if (std::strcmp(what, "room") == 0) {
        RECT frame, panel;
        GetWindowRect(main, &frame);
        const HWND firstEdit = FindDescendant(main, 1024);
        const HWND panelWindow = firstEdit ? GetParent(GetParent(firstEdit)) : nullptr;
        if (!panelWindow)
            return false;
        GetClientRect(panelWindow, &panel);
        MapWindowPoints(panelWindow, nullptr, reinterpret_cast<POINT*>(&panel), 2);
        int fields = 0;
        for (int id = 1024; id < 1054; ++id) {
            RECT edit;
            const HWND field = FindDescendant(main, id);
            if (!field)
                break;
            GetWindowRect(field, &edit);
            fields += edit.top >= panel.top && edit.bottom <= panel.bottom;
        }
        std::printf("%ld %ld %ld %ld %d %d %d\n", frame.left, frame.top, frame.right, frame.bottom,
                    IsZoomed(main) ? 1 : 0, static_cast<int>(SendMessageA(control, LVM_GETCOUNTPERPAGE, 0, 0)), fields);
        return true;
    }
    if (std::strcmp(what, "text") == 0) {
        wchar_t text[4096] = {};
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutW(control, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                                 &copied))
            return false;
        char utf8[16384] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("%s\n", utf8);
        return true;
    }
    if (std::strcmp(what, "count") == 0) {
        char name[64] = {};
        GetClassNameA(control, name, sizeof name);
        DWORD_PTR count = 0;
        const UINT message = std::strcmp(name, "SysListView32") == 0 ? LVM_GETITEMCOUNT : LB_GETCOUNT;
        if (!SendMessageTimeoutA(control, message, 0, 0, SMTO_ABORTIFHUNG, 1000, &count))
            return false;
        std::printf("%d\n", static_cast<int>(count));
        return true;
    }
    if (std::strcmp(what, "items") == 0)
        return SendMessageA(control, LVM_GETITEMCOUNT, 0, 0) == length;
    if (std::strcmp(what, "client") == 0) {
        RECT client;
        GetClientRect(main, &client);
        MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
        std::printf("%ld %ld %ld %ld\n", client.left, client.top, client.right, client.bottom);
        return true;
    }
    if (std::strcmp(what, "field") == 0) {
        RECT rect;
        GetWindowRect(control, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        return true;
    }
    if (std::strcmp(what, "inview") == 0) {
        const auto item = static_cast<int>(SendMessageA(control, LVM_GETSELECTIONMARK, 0, 0));
        const auto top = static_cast<int>(SendMessageA(control, LVM_GETTOPINDEX, 0, 0));
        const auto rows = static_cast<int>(SendMessageA(control, LVM_GETCOUNTPERPAGE, 0, 0));
        return item >= 0 && (top <= item && item < top + rows) == (length != 0);
    }
    if (std::strcmp(what, "active") == 0 || std::strcmp(what, "moved") == 0) {
        GUITHREADINFO thread = {};
        thread.cbSize = sizeof thread;
        if (GetForegroundWindow() != main || !GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread))
            return false;
        if (what[0] == 'a')
            return thread.hwndFocus == control;
        if (thread.hwndFocus == control || !IsChild(main, thread.hwndFocus))
            return false;
        std::printf("%d\n", GetDlgCtrlID(thread.hwndFocus));
        return true;
    }
    // Sent: GetWindowTextLength does not ask a window of another process.
    DWORD_PTR characters = 0;
    return SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &characters) &&
           characters == static_cast<DWORD_PTR>(length);
}

}  // namespace

struct WindowCount {
    const std::string& caption;
    int found;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM param) {
    auto* count = reinterpret_cast<WindowCount*>(param);
    count->found += IsWindowVisible(window) && TextOf(window) == count->caption;
    return TRUE;
}

// Exactly `count` visible top-level windows captioned `caption`.
bool CountWindows(int count, const std::string& caption) {
    WindowCount counted{caption, 0};
    EnumWindows(&CountWindow, reinterpret_cast<LPARAM>(&counted));
    return counted.found == count;
}

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const bool located = (argc == 3 || argc == 4) && (what == "point" || what == "focus" || what == "active" ||
                                                      what == "moved" || what == "field" || what == "text" ||
                                                      what == "count");
    const bool counted = (argc == 4 || argc == 5) && what == "length";
    const bool listed = argc == 3 && (what == "row" || what == "header" || what == "items" || what == "inview");
    const bool room = argc == 2 && (what == "room" || what == "client");
    const bool windows = argc == 4 && what == "windows";
    const bool says = argc == 4 && what == "says";
    const bool hidden = argc == 3 && what == "hidden";
    if (!located && !counted && !listed && !room && !windows && !says && !hidden) {
        std::fprintf(stderr,
                     "usage: e2e_probe point|focus|active|moved|field|text|count ID [CAPTION], "
                     "e2e_probe length ID N [CAPTION], e2e_probe row|header|items|inview N, e2e_probe room|client, "
                     "e2e_probe windows N CAPTION, e2e_probe says ID TEXT, e2e_probe hidden ID\n");
        return 2;
    }
    const int id = listed || room ? 1000 : windows ? 0 : std::atoi(argv[2]);
    const int length = listed || windows ? std::atoi(argv[2]) : counted ? std::atoi(argv[3]) : 0;
    const int captionAt = located ? 3 : 4;
    const std::string caption = !listed && !room && !says && argc > captionAt ? argv[captionAt] : "Tolvek";
    for (int i = 0; i < 200; ++i) {
        if (windows) {
            if (CountWindows(length, caption))
                return 0;
            Sleep(50);
            continue;
        }
        const HWND main = FindTopWindow(0, [&](HWND window) { return TextOf(window) == caption; });
        const HWND control = main ? FindDescendant(main, id) : nullptr;
        if (hidden && main && (!control || !IsWindowVisible(control)))
            return 0;
        if (says && control && TextOf(control) == argv[3])
            return 0;
        if (hidden || says) {
            Sleep(50);
            continue;
        }
        if (control && Reached(argv[1], main, control, length))
            return 0;
        Sleep(50);
    }
    std::fprintf(stderr, "e2e_probe %s %d: not within ten seconds\n", argv[1], id);
    return 1;
}
