#pragma once
// framework/win32: the Win32 half of the class library (application,
// windows, dialogs, controls, message tables, data exchange, the exception
// guard, the test seams).
//
// CWnd: a window handle and the object bound to it. Windows that have
// behaviour of their own (dialogs, subclassed controls) are bound through one
// static procedure; their messages go through the class's message table.
#include "framework/portable/cstring.h"
#include "framework/win32/message_map.h"

#include <windows.h>

struct AFX_CMDHANDLERINFO;  // never used; kept for the routing signature

class CWnd {
public:
    CWnd() noexcept = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    operator HWND() const noexcept { return m_hWnd; }

    // Creates a child or pop-up window of a system class (ANSI).
    BOOL Create(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateEx(0, className, text, style, rect, parent, id);
    }
    BOOL CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id);
    virtual BOOL DestroyWindow();
    // Binds an existing window to this object without changing its procedure.
    void Attach(HWND hWnd) noexcept { m_hWnd = hWnd; }
    HWND Detach() noexcept;
    // Binds the window and routes its messages through this object's table;
    // PreSubclassWindow runs once the window is bound, before the first routed message.
    BOOL SubclassWindow(HWND hWnd);

    // The object bound to a window by SubclassWindow or a dialog, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    CString GetWindowText() const;
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    // A rectangle in screen coordinates put into the parent's client ones
    // (left as it is for a window without a parent).
    void ScreenToParent(RECT& rect) const {
        if (const HWND parent = ::GetParent(m_hWnd))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    // Centres the window over its owner (or its parent), kept inside the work
    // area of the owner's screen.
    void CenterWindow();
    // Moves the window's top-left corner to (x, y), as far as the work area of
    // its screen allows it to stand whole.
    void MoveInsideScreen(int x, int y);
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    CString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetFocus() { ::SetFocus(m_hWnd); }
    void SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    // A message box owned by this window; no caption means the application's name.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;

    // Sees a message before the modal loop dispatches it (in its Unicode form,
    // see message_filter.h); TRUE when it was handled.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Offers a message to the bound windows from its target up to its top-level window.
    static BOOL WalkPreTranslate(MSG* message);

    // Command routing: finds the (id, code) entry in this object's table.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

protected:
    virtual const MessageMap* GetMessageMap() const;
    // Dispatches one message through the table; false when nothing handled it.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A notification that the parent hands back to this control.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The window's usual processing of the message being handled.
    virtual LRESULT Default();
    // After the window is gone (WM_NCDESTROY): objects that own themselves delete here.
    virtual void PostNcDestroy() {}
    // The window has just been bound by SubclassWindow: a control sets itself up here.
    virtual void PreSubclassWindow() {}
    // Whether control notifications to this window are ignored right now.
    virtual bool IgnoringNotifications() const { return false; }

    // Runs a table entry's handler, if there is an entry; false when there is none.
    bool Invoke(const MessageEntry* entry, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void Bind(HWND hWnd);
    void Unbind();

    // A handler may destroy its own window (a modeless dialog closing itself):
    // the static procedures hold a MessageScope around each message, and the
    // object's PostNcDestroy waits until its outermost message has returned,
    // so that neither the handler nor the procedure runs on a deleted object.
    class MessageScope {
    public:
        explicit MessageScope(CWnd& wnd) noexcept : m_wnd(wnd) { ++wnd.m_messageDepth; }
        ~MessageScope();
        MessageScope(const MessageScope&) = delete;
        MessageScope& operator=(const MessageScope&) = delete;

    private:
        CWnd& m_wnd;
    };
    // At WM_NCDESTROY, once unbound: PostNcDestroy now, or when the outermost message returns.
    void WindowGone();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current{};
    // Runs one message for the window procedures, inside the exception guard.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND m_hWnd = nullptr;
    WNDPROC m_oldProc = nullptr;  // a subclassed window's own procedure

private:
    int m_messageDepth = 0;           // messages of this object being handled, nested
    bool m_ncDestroyPending = false;  // the window went while one of them ran

    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
