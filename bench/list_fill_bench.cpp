// The record list's own cost under Wine, with none of the program around it:
// a report list with the record list's styles, filled with 5000 items that
// take their texts on demand (30 columns, redraw off, as a load fills it),
// then destroyed. Prints the time of each thousand items, so that a cost per
// item that grows with the items already in shows as growing figures.
#include "bench/median_time.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5, kItems = 5000, kColumns = 30, kStep = 1000;

double Now() {
    LARGE_INTEGER frequency, count;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const HWND top = ::CreateWindowExA(0, "STATIC", "list fill", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 400,
                                       nullptr, nullptr, nullptr, nullptr);
    std::vector<double> fills, destroys;
    for (int round = 0; round < kRounds; ++round) {
        const HWND list = ::CreateWindowExA(
            0, WC_LISTVIEWA, "", WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
            10, 35, 375, 145, top, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        char name[] = "Column";
        for (int c = 0; c < kColumns; ++c) {
            LVCOLUMNA column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.fmt = LVCFMT_LEFT;
            column.cx = 60;
            column.pszText = name;
            ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
        std::string steps;
        const double start = Now();
        double stepStart = start;
        for (int r = 0; r < kItems; ++r) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = LPSTR_TEXTCALLBACKA;
            ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            if ((r + 1) % kStep == 0) {
                const double now = Now();
                char figure[16];
                std::snprintf(figure, sizeof figure, " %.1f", now - stepStart);
                steps += figure;
                stepStart = now;
            }
        }
        const double filled = Now();
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::ShowWindow(list, SW_SHOWNA);
        const double shown = Now();
        ::DestroyWindow(list);
        const double destroyed = Now();
        fills.push_back(filled - start);
        destroys.push_back(destroyed - shown);
        std::printf("list alone, round %d: %d items in %.1f ms (each thousand:%s ms), destroyed in %.1f ms\n", round,
                    kItems, filled - start, steps.c_str(), destroyed - shown);
    }
    ::DestroyWindow(top);
    std::printf("list alone: median fill %.1f ms, median destroy %.1f ms\n", Median(fills), Median(destroys));
    return 0;
}
