#pragma once
// The program's one exception guard. It stands in the static window and
// dialog procedures and around InitInstance: an exception that a handler
// throws is reported in a message box and the message returns; no exception
// ever unwinds through the system's own frames.
#include <windows.h>

#include <functional>

// Reports whatever `action` throws: the exception's text in a stop-icon box
// captioned with the application's name; running out of memory in a
// system-modal box with the exclamation icon. Returns false if it threw.
bool RunGuarded(HWND owner, const std::function<void()>& action);
