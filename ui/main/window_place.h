#pragma once
// The main window's size, place and maximised state between runs, kept per
// user in the system's per-user settings (the registry under
// HKEY_CURRENT_USER), never in the data folder.
#include <windows.h>

// Where the main window's place is kept, under HKEY_CURRENT_USER.
constexpr char kWindowPlaceKey[] = "Software\\Tolvek\\Main window";

struct WindowPlace {
    RECT normal;  // the restored window's rectangle in screen pixels
    bool maximized;
};

// The place kept from the last run; false when none is kept (or it is unreadable).
bool ReadWindowPlace(WindowPlace& place);
void WriteWindowPlace(const WindowPlace& place);

// Where `window` stands now: its restored rectangle also while it is maximised or minimised.
WindowPlace PlaceOf(HWND window);
// Puts `window` at `place` kept on a visible screen: at least `minimum` large,
// no larger than the work area of the screen it stands on, and wholly inside
// it; on the primary screen's centre when it stands on none.
void PutAt(HWND window, WindowPlace place, SIZE minimum);
