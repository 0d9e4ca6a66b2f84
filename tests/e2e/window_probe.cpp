// Tells a script that drives the real program with real input where to click
// and when the program is ready for the next input. Waits up to ten seconds
// for the program's main window (or its window captioned CAPTION) and in it:
//   e2e_probe point ID [CAPTION]  the window in front; prints the screen centre of control ID as "X Y"
//   e2e_probe focus ID [CAPTION]  the keyboard focus on control ID
//   e2e_probe length ID N [CAPTION] N characters in control ID
//   e2e_probe row N               prints the screen centre of the record list's row N as "X Y"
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
    // Sent: GetWindowTextLength does not ask a window of another process.
    DWORD_PTR characters = 0;
    return SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &characters) &&
           characters == static_cast<DWORD_PTR>(length);
}

}  // namespace

int main(int argc, char** argv) {
    const bool located = (argc == 3 || argc == 4) && (std::strcmp(argv[1], "point") == 0 || std::strcmp(argv[1], "focus") == 0);
    const bool counted = (argc == 4 || argc == 5) && std::strcmp(argv[1], "length") == 0;
    const bool row = argc == 3 && std::strcmp(argv[1], "row") == 0;
    if (!located && !counted && !row) {
        std::fprintf(stderr, "usage: e2e_probe point|focus ID [CAPTION], e2e_probe length ID N [CAPTION], e2e_probe row N\n");
        return 2;
    }
    const int id = row ? 1000 : std::atoi(argv[2]);
    const int length = row ? std::atoi(argv[2]) : counted ? std::atoi(argv[3]) : 0;
    const int captionAt = located ? 3 : 4;
    const std::string caption = !row && argc > captionAt ? argv[captionAt] : "Tolvek";
    for (int i = 0; i < 200; ++i) {
        const HWND main = FindTopWindow(0, [&](HWND window) { return TextOf(window) == caption; });
        const HWND control = main ? FindDescendant(main, id) : nullptr;
        if (control && Reached(argv[1], main, control, length))
            return 0;
        Sleep(50);
    }
    std::fprintf(stderr, "e2e_probe %s %d: not within ten seconds\n", argv[1], id);
    return 1;
}
