#pragma once
// Every message box of the program goes through ShowMessageBox, so that a test
// can see it (text, caption, flags) and answer it. Production sets no hook.
#include <windows.h>

#include <functional>

using MessageBoxHook = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;

// Installs a hook (an empty one restores the real boxes); returns the old one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Gives the keyboard back when a modal window (a message box, a modal dialog)
// has closed, whatever way it closed: the window it was opened over, or the
// first visible and enabled one up that window's owners (one that closed
// meanwhile gives way to its owner), is active again, with the focus on the
// control that had it when the modal window opened, where that is still there.
class KeyboardReturn {
public:
    explicit KeyboardReturn(HWND owner) noexcept : m_owner(owner), m_focus(::GetFocus()) {}
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    HWND m_owner;
    HWND m_focus;
};

// The application's name: the executable's file name without its extension.
const char* AfxGetAppName();
