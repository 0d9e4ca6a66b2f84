// The list-only floor of the window benchmarks: the record list alone, in a
// bare dialog, doing what the program does with it and nothing else. A dialog
// of the main window's size, styles and font holds one list of the record
// list's styles, created hidden at the record list's place; the open group
// (the group file "Big" in the current folder) is read whole and decoded by
// the floors' own codec, its columns inserted at their stored widths and one item inserted
// per record with its texts on demand, redraw off, and the list shown once
// full. No panel, no progress bar, no combo box, no buttons. window_bench
// drives it from outside:
//   kSwitch (wParam: 0 "Big", 1 "Big2")  save the open group, re-create the
//       list and load the other group into it, as a switch of groups does;
//   kExchange (wParam: first column)     the columns first and first + 1
//       deleted and inserted back with each other's widths, redraw off
//       around it, the items redrawn: what moving a property changes in the list;
//   kHoldPaint (wParam: milliseconds)    invalidates the list and keeps from
//       painting that long, for the driver's check of its paint probe;
//   kLateFont (wParam: milliseconds)     sets a timer; its tick posts a
//       message whose handling gives the list another font, for the check
//       that the probe waits for timers and posted work.
#include "bench/floor_group.h"
#include "bench/window_bench.h"

#include <iterator>

using floor_group::FloorGroup;

namespace {

constexpr UINT_PTR kLateFontTimer = 1;
constexpr UINT kLateFontPosted = WM_APP + 100;

constexpr const char* kGroups[] = {"Big", "Big2"};

void Load(FloorGroup& floor, int group) {
    floor.LoadHidden(group, -1);
    ::ShowWindow(floor.list, SW_SHOWNA);
}

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* floor = reinterpret_cast<FloorGroup*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        floor = reinterpret_cast<FloorGroup*>(lParam);
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        floor->dialog = dialog;
        floor->groups.assign(std::begin(kGroups), std::end(kGroups));
        Load(*floor, 0);
        return TRUE;
    case kSwitch:
        floor->Save();
        Load(*floor, static_cast<int>(wParam));
        return TRUE;
    case kExchange:
        floor->ExchangeColumns(static_cast<int>(wParam));
        return TRUE;
    case kHoldPaint:
        ::InvalidateRect(floor->list, nullptr, TRUE);
        ::Sleep(static_cast<DWORD>(wParam));
        return TRUE;
    case kLateFont:
        ::SetTimer(dialog, kLateFontTimer, static_cast<UINT>(wParam), nullptr);
        return TRUE;
    case WM_TIMER:
        ::KillTimer(dialog, kLateFontTimer);
        ::PostMessageA(dialog, kLateFontPosted, 0, 0);
        return TRUE;
    case kLateFontPosted:
        ::SendMessageA(floor->list, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), TRUE);
        return TRUE;
    default:
        return floor_group::AnswerCommon(dialog, floor, message, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    FloorGroup floor;
    const std::vector<WORD> bare = floor_group::BareTemplate(L"Tolvek floor");
    ::DialogBoxIndirectParamA(instance, reinterpret_cast<const DLGTEMPLATE*>(bare.data()), nullptr, &FloorProc,
                              reinterpret_cast<LPARAM>(&floor));
    return 0;
}
