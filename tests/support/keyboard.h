#pragma once
// Windows only: key presses as a keyboard delivers them, posted to the queue
// of the window that has the focus so that they pass through whatever message
// loop runs: the message filter, IsDialogMessage, translation, dispatch.
#ifdef _WIN32
#include <windows.h>

#include <string>

// One press and release of `key`. `character` is the character the press
// types (0: none); it is posted as the WM_CHAR that follows the key-down, in
// the ANSI code page (Cyrillic as its code page 1251 byte).
inline void PostKey(HWND target, WORD key, char character = 0) {
    const UINT scan = ::MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | static_cast<LPARAM>(scan) << 16;
    ::PostMessageA(target, WM_KEYDOWN, key, down);
    if (character)
        ::PostMessageA(target, WM_CHAR, static_cast<unsigned char>(character), down);
    ::PostMessageA(target, WM_KEYUP, key, down | 0xC0000000);
}

// A key held down while it lives, as the keyboard state that the program
// reads beside a posted key (posted keys do not change that state): Shift for
// the dialog manager's Shift+Tab, Ctrl for a shortcut.
class HeldKey {
public:
    HeldKey(BYTE key, BYTE left) : m_key(key), m_left(left) { Set(0x80); }
    ~HeldKey() { Set(0); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    void Set(BYTE state) const {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[m_key] = keys[m_left] = state;
        ::SetKeyboardState(keys);
    }
    BYTE m_key, m_left;
};

struct HeldShift : HeldKey {
    HeldShift() : HeldKey(VK_SHIFT, VK_LSHIFT) {}
};
struct HeldControl : HeldKey {
    HeldControl() : HeldKey(VK_CONTROL, VK_LCONTROL) {}
};

// Ctrl and a letter pressed in `target` as the keyboard sends them, and
// handled by `loop` (a MainWindow: its Pump) while Ctrl is held; the loop's
// translation makes the control character the keys type.
template <class Loop>
void PressCtrl(Loop& loop, HWND target, char letter) {
    const HeldControl control;
    PostKey(target, static_cast<WORD>(letter));
    loop.Pump();
}

// Types `text` (code page 1251 bytes) into `target` key by key.
inline void PostTyping(HWND target, const std::string& text) {
    for (const char c : text)
        PostKey(target, VK_PROCESSKEY, c);
}
#endif
