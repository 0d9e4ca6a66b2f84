#pragma once
// Windows only: a dialog's controls checked against its template, read back
// from the live window (class, text, styles, place in dialog units).
#ifdef _WIN32
#include "support/main_window.h"

#include <gtest/gtest.h>

#include <span>

// A rectangle in dialog units as pixels of `dialog`'s client area; the
// position and the size are converted apart, as the dialog manager does.
inline RECT Pixels(HWND dialog, int x, int y, int width, int height) {
    RECT rect = {x, y, width, height};
    ::MapDialogRect(dialog, &rect);
    return {rect.left, rect.top, rect.left + rect.right, rect.top + rect.bottom};
}

// The window's styles as the template gives them: a list view or an edit
// shows its border as a client edge of its own.
inline DWORD StyleOf(HWND window) {
    auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
    if (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
        style |= WS_BORDER;
    return style;
}

inline RECT ClientRectOf(HWND child) {
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

struct TemplateControl {
    int id;
    const char* windowClass;
    const char* text;  // cp1251, as the window gives it through the ANSI calls
    int x, y, width, height;
    DWORD styleMask;  // the style bits that are checked
    DWORD style;      // their values
};

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = BS_TYPEMASK | WS_TABSTOP | kShown;

// `dialog`'s first child windows are `controls`, in this order. The control with id
// `looseBottom` is not held to its template height (a drop-down list stands
// as high as its edit field).
inline void ExpectControlsInTemplateOrder(HWND dialog, std::span<const TemplateControl> controls,
                                          int looseBottom = 0) {
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (const TemplateControl& expected : controls) {
        SCOPED_TRACE(expected.id);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(child), expected.id);
        EXPECT_EQ(_stricmp(ClassOf(child).c_str(), expected.windowClass), 0) << ClassOf(child);
        EXPECT_EQ(TextOf(child), expected.text);
        EXPECT_EQ(StyleOf(child) & expected.styleMask, expected.style) << std::hex << StyleOf(child);

        const RECT want = Pixels(dialog, expected.x, expected.y, expected.width, expected.height);
        const RECT got = ClientRectOf(child);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        if (expected.id != looseBottom) {
            EXPECT_EQ(got.bottom, want.bottom);
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
}
#endif
