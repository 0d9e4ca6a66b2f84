// Tells a script that drives the real program with real input where to click
// and when the program is ready for the next input. Waits up to ten seconds
// for the program's main window and in it:
//   e2e_probe point ID     the window in front; prints the screen centre of control ID as "X Y"
//   e2e_probe focus ID     the keyboard focus on control ID
//   e2e_probe length ID N  N characters in control ID
// and exits 1 when that does not come.
#include "e2e/program_windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    // Sent: GetWindowTextLength does not ask a window of another process.
    DWORD_PTR characters = 0;
    return SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &characters) &&
           characters == static_cast<DWORD_PTR>(length);
}

}  // namespace

int main(int argc, char** argv) {
    const bool known = argc == 3 && (std::strcmp(argv[1], "point") == 0 || std::strcmp(argv[1], "focus") == 0);
    if (!known && !(argc == 4 && std::strcmp(argv[1], "length") == 0)) {
        std::fprintf(stderr, "usage: e2e_probe point|focus ID, e2e_probe length ID N\n");
        return 2;
    }
    const int id = std::atoi(argv[2]);
    const int length = argc > 3 ? std::atoi(argv[3]) : 0;
    for (int i = 0; i < 200; ++i) {
        const HWND main = FindMainWindow(0);
        const HWND control = main ? FindDescendant(main, id) : nullptr;
        if (control && Reached(argv[1], main, control, length))
            return 0;
        Sleep(50);
    }
    std::fprintf(stderr, "e2e_probe %s %d: not within ten seconds\n", argv[1], id);
    return 1;
}
