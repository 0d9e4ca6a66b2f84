#include "ui/records/control_keys.h"

namespace {

int ScanCode(const MSG& message) { return static_cast<int>((message.lParam >> 16) & 0x1FF); }

// The key of the last shortcut taken, whose character is still to come; -1:
// none. Any other key going down first means that none comes.
int g_shortcutScan = -1;
WPARAM g_shortcutKey = 0;

bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

WPARAM ControlShortcut(const MSG& message) {
    if (message.message == WM_CHAR && g_shortcutScan >= 0 && ScanCode(message) == g_shortcutScan) {
        g_shortcutScan = -1;
        return g_shortcutKey;
    }
    if (message.message != WM_KEYDOWN)
        return 0;
    g_shortcutScan = -1;
    const WPARAM key = message.wParam;
    if ((key != 'F' && key != 'Z' && key != 'Y') || !Held(VK_CONTROL) || Held(VK_MENU))
        return 0;
    g_shortcutScan = ScanCode(message);
    g_shortcutKey = key;
    return key;
}

bool ShiftHeld() { return Held(VK_SHIFT); }
