#pragma once
// A menu and a paint context: not controls, so they live apart from them.
#include "framework/win32/wnd.h"

#include <utility>

// A menu handle. It owns nothing: a popup menu made with CreatePopupMenu is
// destroyed by whoever made it (DestroyMenu), the system menu never.
class CMenu {
public:
    CMenu() noexcept = default;
    explicit CMenu(HMENU menu) noexcept : m_hMenu(menu) {}
    HMENU m_hMenu = nullptr;

    BOOL CreatePopupMenu() {
        m_hMenu = ::CreatePopupMenu();
        return m_hMenu != nullptr;
    }
    // Precondition for the calls below: the menu exists (m_hMenu).
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr) {
        return ::AppendMenuA(m_hMenu, flags, id, text);
    }
    UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
    // The menu at screen point (x, y); the chosen item's command reaches `owner` as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner) {
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner->GetSafeHwnd(), nullptr);
    }
    BOOL DestroyMenu() { return ::DestroyMenu(std::exchange(m_hMenu, nullptr)); }
};

class CPaintDC {
public:
    explicit CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
    ~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
    HDC m_hDC;
};
