#pragma once
// Every message box of the program goes through ShowMessageBox, so that a test
// can see it (text, caption, flags) and answer it. Production sets no hook.
#include <windows.h>

#include <functional>

using MessageBoxHook = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;

// Installs a hook (an empty one restores the real boxes); returns the old one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The application's name: the executable's file name without its extension.
const char* AfxGetAppName();
