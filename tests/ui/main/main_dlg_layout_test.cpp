// The main window shows all of itself: the windows it places in pixels (the
// re-created record list, the record panel, the link label under the panel)
// only fit when its template comes out as large as on Windows, which depends on
// the font "MS Shell Dlg" resolves to.
#include "support/record_views.h"

#include <gtest/gtest.h>

namespace {

// The height of a line of text in `font`, as a control fitted to its text gets.
long LineHeight(HWND window, HFONT font) {
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return metrics.tmHeight;
}

}  // namespace

TEST(MainWindowLayout, EveryChildAndTheLinkLabelsLineFitInTheClientArea) {
    GroupsOnScreen on({{"Group", GroupFileData{{{"Name", 0}, {"Phone", 0}}, {{"Bob", "1"}, {"Ann", "2"}}, {90, 90}}}});
    const HWND main = on.dlg->GetSafeHwnd();
    RECT client;
    ::GetClientRect(main, &client);

    int children = 0;
    for (HWND child = ::GetWindow(main, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT), ++children) {
        SCOPED_TRACE(::GetDlgCtrlID(child));
        const Edges edges = RectIn(child, main);
        EXPECT_GE(edges[0], 0);
        EXPECT_GE(edges[1], 0);
        EXPECT_LE(edges[2], client.right);
        EXPECT_LE(edges[3], client.bottom);
    }
    EXPECT_GE(children, 11);  // the template's ten controls and the panel
    ASSERT_EQ(RectIn(on.dlg->Panel().GetSafeHwnd(), main)[3], 320);

    // The link label is created at y 320 with no font of its own, so its text
    // is measured in the default GUI font and it keeps that line's height.
    const auto guiFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_GE(client.bottom, 320 + LineHeight(main, guiFont));
    EXPECT_TRUE(on.boxes.boxes.empty());
}
