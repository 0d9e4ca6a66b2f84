#pragma once
// A Ctrl+letter shortcut as a keyboard sends it: the key pressed with Ctrl
// held and Alt not, and the character that its key sends after it, which is
// taken with it and never typed (with a Russian layout the key still sends its
// letter, "а" for F, under Ctrl).
#include <windows.h>

class CtrlShortcut {
public:
    // `key`: the virtual key, an upper-case Latin letter.
    explicit constexpr CtrlShortcut(WPARAM key) noexcept : m_key(key) {}

    // Whether `message` is the shortcut's key-down (act on it) or the character after it (only taken).
    bool Is(const MSG& message) noexcept {
        const int scan = static_cast<int>((message.lParam >> 16) & 0x1FF);
        if (message.message == WM_CHAR && scan == m_scan) {
            m_scan = -1;
            return true;
        }
        if (message.message != WM_KEYDOWN || message.wParam != m_key || !(::GetKeyState(VK_CONTROL) & 0x8000) ||
            (::GetKeyState(VK_MENU) & 0x8000))
            return false;
        m_scan = scan;
        return true;
    }

private:
    WPARAM m_key;
    int m_scan = -1;  // the key of the last key-down taken, whose character is still to come
};
