#pragma once
// What window_bench asks of the bare list floor (list_floor.exe): messages
// sent to its dialog.
#include <windows.h>

constexpr UINT kSwitch = WM_APP + 1;     // wParam: the group to open, 0 "Big" or 1 "Big2"
constexpr UINT kExchange = WM_APP + 2;   // wParam: the first of the two columns exchanged
constexpr UINT kHoldPaint = WM_APP + 3;  // wParam: milliseconds to keep an invalidated list from painting
