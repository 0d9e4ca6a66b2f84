#pragma once
// What window_bench asks of the floors (window_floor.exe, list_floor.exe):
// messages sent to their dialogs.
#include <windows.h>

constexpr UINT kSwitch = WM_APP + 1;     // wParam: the group to open, 0 "Big" or 1 "Big2"
constexpr UINT kExchange = WM_APP + 2;   // wParam: the first of the two properties exchanged
constexpr UINT kHoldPaint = WM_APP + 3;  // wParam: milliseconds to keep an invalidated list from painting
// The list-only floor, for the probe's own checks: wParam milliseconds later a
// timer posts a message, whose handling gives the list another font.
constexpr UINT kLateFont = WM_APP + 4;
