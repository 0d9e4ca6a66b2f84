// The progress bar while a group file is read and written: it is told every
// position the codec computes that differs from the last one, in order, and
// shows 100 at the end.
#include "support/record_views.h"

#include <gtest/gtest.h>

namespace {

std::vector<WPARAM>* g_positions = nullptr;
WNDPROC g_barProc = nullptr;

LRESULT CALLBACK RecordingBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PBM_SETPOS && g_positions)
        g_positions->push_back(wParam);
    return ::CallWindowProcA(g_barProc, bar, message, wParam, lParam);
}

TEST(Progress, LoadAndSaveSendEachNewPositionOnceInOrderAndEndAt100) {
    // Six cells: 0, 16, 33, 49, 66, 83, then 100. A thousand: 0 to 99, then 100.
    GroupsOnScreen on({{"Empty", GridGroup(0, 0)}, {"Six", GridGroup(2, 3)}, {"Thousand", GridGroup(10, 100)}});
    const HWND bar = on.window.Item(IDC_LOAD_PROGRESS);
    std::vector<WPARAM> positions;
    g_positions = &positions;
    g_barProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingBar)));

    std::vector<WPARAM> upTo100(100);
    for (WPARAM i = 0; i < 100; ++i)
        upTo100[i] = i;
    upTo100.push_back(100);
    const struct {
        int group;
        std::vector<WPARAM> save;  // the open group's save, then
        std::vector<WPARAM> load;  // the chosen group's load
    } kSwitches[] = {
        {1, {0, 100}, {0, 16, 33, 49, 66, 83, 100}},
        {2, {0, 16, 33, 49, 66, 83, 100}, upTo100},
        {0, upTo100, {100}},
    };
    for (const auto& s : kSwitches) {
        SCOPED_TRACE("to group " + std::to_string(s.group));
        positions.clear();
        on.window.ChooseGroup(s.group);
        std::vector<WPARAM> expected = s.save;
        expected.insert(expected.end(), s.load.begin(), s.load.end());
        EXPECT_EQ(positions, expected);
        EXPECT_EQ(::SendMessageA(bar, PBM_GETPOS, 0, 0), 100);
        EXPECT_TRUE(::IsWindowVisible(bar));
    }
    ::SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
    g_positions = nullptr;
    EXPECT_TRUE(on.boxes.boxes.empty());
}

}  // namespace
