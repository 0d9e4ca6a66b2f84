#pragma once
// Windows only: the controls of a live dialog read back against its template,
// in template order (the tab order), with texts, styles and places.
#ifdef _WIN32
#include "support/main_window.h"

#include <gtest/gtest.h>

#include <span>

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

// A rectangle in dialog units as pixels of `dialog`'s client area; the
// position and the size are converted apart, as the dialog manager does.
inline RECT Pixels(HWND dialog, int x, int y, int width, int height) {
    RECT rect = {x, y, width, height};
    ::MapDialogRect(dialog, &rect);
    return {rect.left, rect.top, rect.left + rect.right, rect.top + rect.bottom};
}

// The window's styles as the template gives them: a control with a border
// may show it as a client edge of its own.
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

// `dialog`'s first children are `controls`, in this order, leaving aside
// `runTime`, a window the program places among them itself.
inline void ExpectControlsInTemplateOrder(HWND dialog, std::span<const TemplateControl> controls,
                                          HWND runTime = nullptr) {
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (const TemplateControl& expected : controls) {
        if (child && child == runTime)
            child = ::GetWindow(child, GW_HWNDNEXT);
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
        if (_stricmp(expected.windowClass, "ComboBox") != 0) {  // a drop-down list stands as high as its edit field
            EXPECT_EQ(got.bottom, want.bottom);
        }
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
}
// A dialog of the program as its template makes it: a pop-up with caption,
// system menu and modal frame, the template's size in dialog units, and no OK
// or Cancel button.
inline void ExpectDialogFrame(HWND dialog, int width, int height) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(dialog, GWL_STYLE));
    const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(style & (frame | WS_CHILD), frame);
    RECT client;
    ::GetClientRect(dialog, &client);
    const RECT want = Pixels(dialog, 0, 0, width, height);
    EXPECT_EQ(client.right, want.right);
    EXPECT_EQ(client.bottom, want.bottom);
    EXPECT_EQ(::GetDlgItem(dialog, IDOK), nullptr);
    EXPECT_EQ(::GetDlgItem(dialog, IDCANCEL), nullptr);
}

// A dialog that opens centred over its owner (to the pixel, as far as the
// division by two goes), not at the screen's corner; the owner must stand far
// enough from the screen's edges for that.
inline void ExpectCentredOverOwner(HWND dialog) {
    RECT own, owner;
    ::GetWindowRect(dialog, &own);
    ::GetWindowRect(::GetWindow(dialog, GW_OWNER), &owner);
    EXPECT_NEAR((own.left + own.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((own.top + own.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
}
#endif
