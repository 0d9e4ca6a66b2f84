#pragma once
// The program's one exception guard. It stands in the static window and
// dialog procedures and around InitInstance: an exception that a handler
// throws is reported in a message box and the message returns; no exception
// ever unwinds through the system's own frames.
#include <windows.h>

// Reports the exception being handled: its text in a stop-icon box captioned
// with the application's name; running out of memory in a system-modal box
// with the exclamation icon. Call only inside a catch block.
void ReportCurrentException(HWND owner) noexcept;

// Runs `action`; whatever it throws is reported. Returns false if it threw.
template <class Action>
bool RunGuarded(HWND owner, Action&& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        ReportCurrentException(owner);
        return false;
    }
}
