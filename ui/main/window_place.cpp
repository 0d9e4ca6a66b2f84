/*
 * Carries a window's restored rectangle and maximised flag between the live window and five
 * registry values. On the way out PlaceOf takes them from the window and WriteWindowPlace stores
 * them; on the way back ReadWindowPlace loads them and PutAt fits them to the screens present now.
 * Nothing is remembered here between calls.
 */
#include "ui/main/window_place.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* kEdgeNames[] = {"Left", "Top", "Right", "Bottom"};
constexpr char kMaximizedName[] = "Maximized";

// A RECT's four LONGs lie in the order of kEdgeNames, so one index serves both.
LONG* Edges(RECT& r) { return &r.left; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A screen's rectangle and its work area (the restored rectangle of a
// window's placement is given relative to the work area).
MONITORINFO ScreenOf(HMONITOR monitor) {
    MONITORINFO info = {sizeof info, {}, {}, 0};
    ::GetMonitorInfoA(monitor, &info);
    return info;
}

}  // namespace

bool ReadWindowPlace(WindowPlace& place) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kWindowPlaceKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD values[5] = {};
    bool complete = true;
    for (int i = 0; i < 5; ++i) {
        DWORD type = 0, size = sizeof values[i];
        const char* name = i < 4 ? kEdgeNames[i] : kMaximizedName;
        // The size is set afresh for each value because the call overwrites it. After the first
        // failure the remaining values are not queried.
        complete = complete && ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&values[i]),
                                                  &size) == ERROR_SUCCESS && type == REG_DWORD;
    }
    ::RegCloseKey(key);
    if (!complete)
        return false;
    // Edges can be negative: -1200, on a screen left of the primary one, is stored as 4294966096
    // and comes back as -1200.
    for (int i = 0; i < 4; ++i)
        Edges(place.normal)[i] = static_cast<LONG>(static_cast<int32_t>(values[i]));
    place.maximized = values[4] != 0;
    // An empty or inverted rectangle is refused, though `place` has been overwritten by then.
    return Width(place.normal) > 0 && Height(place.normal) > 0;
}

void WriteWindowPlace(const WindowPlace& place) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kWindowPlaceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;  // the place is a comfort: a run that cannot keep it changes nothing else
    RECT normal = place.normal;
    for (int i = 0; i < 5; ++i) {
        const DWORD value = i < 4 ? static_cast<DWORD>(Edges(normal)[i]) : place.maximized ? 1 : 0;
        ::RegSetValueExA(key, i < 4 ? kEdgeNames[i] : kMaximizedName, 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    ::RegCloseKey(key);
}

WindowPlace PlaceOf(HWND window) {
    WINDOWPLACEMENT placement = {sizeof placement, 0, 0, {}, {}, {}};
    ::GetWindowPlacement(window, &placement);
    const MONITORINFO screen = ScreenOf(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    // With a 40-pixel taskbar along the top, a reported top of 100 is 140 on the screen.
    RECT normal = placement.rcNormalPosition;
    ::OffsetRect(&normal, screen.rcWork.left - screen.rcMonitor.left, screen.rcWork.top - screen.rcMonitor.top);
    const bool maximized = placement.showCmd == SW_SHOWMAXIMIZED ||
                           (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
    return {normal, maximized};
}

void PutAt(HWND window, WindowPlace place, SIZE minimum) {
    RECT& r = place.normal;
    HMONITOR monitor = ::MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
    const bool onAScreen = monitor != nullptr;
    if (!onAScreen)
        monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const RECT work = ScreenOf(monitor).rcWork;
    // The minimum is applied last, so it wins over a smaller work area.
    const int width = std::max<int>(minimum.cx, std::min(Width(r), Width(work)));
    const int height = std::max<int>(minimum.cy, std::min(Height(r), Height(work)));
    int x = onAScreen ? r.left : work.left + (Width(work) - width) / 2;
    int y = onAScreen ? r.top : work.top + (Height(work) - height) / 2;
    // With a work area from 0 to 1920, an 800-wide window at 1500 moves to 1120. One wider than
    // the work area starts at its left edge.
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Maximised only after being placed, so that the rectangle set above is the one it restores
    // to.
    if (place.maximized)
        ::ShowWindow(window, SW_SHOWMAXIMIZED);
}
