/*
 * Connects window handles to C++ objects and turns window messages into calls of table handlers.
 * SubclassWindow enters the object in one shared handle table and swaps the window's procedure for
 * SubclassProc, which looks the object up and passes each message through Dispatch to OnWndMsg;
 * what no handler takes goes on to the old procedure. CreateEx and Attach only store a handle, so
 * such windows get no routing and are not destroyed with their object. At WM_NCDESTROY the object
 * is unbound first and told last, since PostNcDestroy may delete it.
 */
#include "framework/win32/wnd.h"

#include "framework/win32/guard.h"
#include "framework/win32/message_box.h"

#include <unordered_map>

namespace {

// Which object each bound window belongs to. The program's own table, not a
// window property: under Wine every property lookup is a round trip to the
// wineserver, and a full list sends tens of thousands of notifications.
// All windows live on the one user-interface thread.
std::unordered_map<HWND, CWnd*>& BoundWindows() {
    static std::unordered_map<HWND, CWnd*> bound;
    return bound;
}

}  // namespace

// Walks from the class's own table to its bases and returns the first match, so a derived entry
// hides a base entry for the same message or command.
const MessageEntry* MessageMap::Find(MessageEntry::Kind kind, UINT message, UINT code, UINT id) const {
    for (const MessageMap* map = this; map; map = map->base) {
        for (const MessageEntry& e : map->entries) {
            if (e.kind != kind)
                continue;
            // Each kind compares only its own keys: a reflected command ignores the id, and a
            // reflected colour entry answers every colour message.
            if ((kind == MessageEntry::kMessage && e.message == message) ||
                ((kind == MessageEntry::kCommand || kind == MessageEntry::kNotify) && e.code == code && e.id == id) ||
                (kind == MessageEntry::kReflectedCommand && e.code == code) || kind == MessageEntry::kReflectedCtlColor)
                return &e;
        }
    }
    return nullptr;
}

CWnd::~CWnd() {
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The object goes first (a member of an object being destroyed): the
        // window must not call back into it.
        const HWND hWnd = m_hWnd;
        // Unbind clears m_hWnd, hence the copy. It also puts the old procedure back, so the
        // messages sent by DestroyWindow no longer reach SubclassProc.
        Unbind();
        ::DestroyWindow(hWnd);
    }
}

const MessageMap* CWnd::GetMessageMap() const {
    static const MessageMap kMap{nullptr, {}};
    return &kMap;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
    const HWND parentHwnd = parent ? parent->m_hWnd : nullptr;
    if (parentHwnd)
        style |= WS_CHILD;
    // Windows takes a size, not corners: a rect of (10, 20, 110, 50) gives 100 by 30. The id is a
    // control id only with WS_CHILD; otherwise Windows reads that argument as a menu handle.
    m_hWnd = ::CreateWindowExA(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parentHwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                               nullptr);
    return m_hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    const HWND hWnd = m_hWnd;
    // Asked before the call, because destroying a bound window removes its table entry and may
    // delete this object; afterwards only locals are read unless the window was unbound.
    const bool bound = FromHandlePermanent(hWnd) == this;
    const BOOL result = ::DestroyWindow(hWnd);
    if (!bound)
        m_hWnd = nullptr;  // a bound window clears itself at WM_NCDESTROY
    return result;
}

// Forgets the handle only: a table entry or a swapped procedure stays, so this undoes Attach, not
// Bind.
HWND CWnd::Detach() noexcept {
    const HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    return hWnd;
}

void CWnd::Bind(HWND hWnd) {
    m_hWnd = hWnd;
    BoundWindows()[hWnd] = this;
}

void CWnd::Unbind() {
    if (!m_hWnd)
        return;
    // m_hWnd is cleared last because both steps before it need it; a second call then returns at
    // once.
    BoundWindows().erase(m_hWnd);
    if (m_oldProc) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
        m_oldProc = nullptr;
    }
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const auto& bound = BoundWindows();
    const auto found = bound.find(hWnd);
    return found == bound.end() ? nullptr : found->second;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Binding comes before the swap because SubclassProc finds its object through the table.
    // Messages sent from PreSubclassWindow still go to the old procedure.
    Bind(hWnd);
    PreSubclassWindow();
    m_oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    return m_oldProc != nullptr;
}

CString CWnd::GetWindowText() const {
    CString text;
    const int length = ::GetWindowTextLengthA(m_hWnd);
    if (length > 0) {
        char* buffer = text.GetBuffer(length);
        // The length excludes the terminator and may exceed what is copied, so the copied count
        // sets the final length.
        const int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
        text.ReleaseBuffer(copied > 0 ? copied : 0);
    }
    return text;
}

void CWnd::CenterWindow() {
    HWND over = ::GetWindow(m_hWnd, GW_OWNER);
    if (!over)
        over = ::GetParent(m_hWnd);
    RECT window, anchor;
    ::GetWindowRect(m_hWnd, &window);
    if (over)
        ::GetWindowRect(over, &anchor);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &anchor, 0);
    // With an anchor from 100 to 900 and a window 300 wide, x is 100 + (800 - 300) / 2 = 350.
    MoveInsideScreen(anchor.left + ((anchor.right - anchor.left) - (window.right - window.left)) / 2,
                     anchor.top + ((anchor.bottom - anchor.top) - (window.bottom - window.top)) / 2);
}

void CWnd::MoveInsideScreen(int x, int y) {
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
    const RECT wanted = {x, y, x + width, y + height};
    ::GetMonitorInfoA(::MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // Right and bottom are corrected before left and top, so a window larger than the work area
    // keeps its top-left corner visible: width 1200 at x = 50 in an area from 0 to 1000 goes to
    // -200, then to 0.
    x = x + width > work.right ? work.right - width : x;
    y = y + height > work.bottom ? work.bottom - height : y;
    x = x < work.left ? work.left : x;
    y = y < work.top ? work.top : y;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CWnd::GetDlgItemText(int id) const {
    CWnd item;
    item.Attach(GetDlgItem(id));
    CString text = item.GetWindowText();
    item.Detach();
    return text;
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) const {
    return ShowMessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

CWnd::MessageScope::~MessageScope() {
    if (--m_wnd.m_messageDepth == 0 && m_wnd.m_ncDestroyPending) {
        // Cleared before the call, since the object may not exist after it.
        m_wnd.m_ncDestroyPending = false;
        m_wnd.PostNcDestroy();  // may delete the object: nothing touches it after this
    }
}

// If a WM_COMMAND handler destroys its own window, WM_NCDESTROY arrives nested at depth 1 and only
// sets the flag; the handler's scope then drops the depth to 0 and calls PostNcDestroy.
void CWnd::WindowGone() {
    if (m_messageDepth > 0)
        m_ncDestroyPending = true;
    else
        PostNcDestroy();
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslate(MSG* message) {
    for (HWND hWnd = message->hwnd; hWnd;) {
        if (CWnd* wnd = FromHandlePermanent(hWnd); wnd && wnd->PreTranslateMessage(message))
            return TRUE;
        // Stops at the first window that is not a child: for a pop-up GetParent returns the owner,
        // which would then see keys meant for the pop-up.
        if (!(::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD))
            break;
        hWnd = ::GetParent(hWnd);
    }
    return FALSE;
}

BOOL CWnd::OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) {
    const MessageEntry* entry = GetMessageMap()->Find(MessageEntry::kCommand, WM_COMMAND, static_cast<UINT>(code), id);
    if (!entry)
        return FALSE;
    // The handler gets zeros for both parameters, and its return value is dropped.
    entry->invoke(*this, 0, 0);
    return TRUE;
}

bool CWnd::Invoke(const MessageEntry* entry, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!entry)
        return false;
    result = entry->invoke(*this, wParam, lParam);
    return true;
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const MessageEntry* entry = nullptr;
    if (message == WM_COMMAND)
        entry = GetMessageMap()->Find(MessageEntry::kReflectedCommand, message, HIWORD(wParam), 0);
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        entry = GetMessageMap()->Find(MessageEntry::kReflectedCtlColor, message, 0, 0);
    return Invoke(entry, wParam, lParam, result);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_COMMAND) {
        const auto child = reinterpret_cast<HWND>(lParam);
        // Menu and accelerator commands carry no control handle, so they pass even while
        // notifications are ignored.
        if (child && IgnoringNotifications())
            return true;
        // The control gets the first chance; this window's own command entries are tried only if
        // it declines.
        if (CWnd* control = FromHandlePermanent(child); control && control != this &&
                                                         control->OnChildNotify(message, wParam, lParam, result))
            return true;
        if (!OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr))
            return false;
        result = 0;
        return true;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (IgnoringNotifications())
            return true;
        return Invoke(GetMessageMap()->Find(MessageEntry::kNotify, message, header->code,
                                            static_cast<UINT>(header->idFrom)),
                      wParam, lParam, result);
    }
    // These messages go only to the bound control named in lParam; a plain message entry for them
    // in this window's table is not consulted.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        CWnd* control = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        return control && control != this && control->OnChildNotify(message, wParam, lParam, result);
    }
    return Invoke(GetMessageMap()->Find(MessageEntry::kMessage, message, 0, 0), wParam, lParam, result);
}

bool CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // A handler can cause another message to the same object; restoring the outer one lets a later
    // Default() still process the right message.
    const CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    // Stays true if an exception ends the handler and the guard returns, so the message is not
    // processed a second time by the old procedure.
    bool handled = true;
    RunGuarded(m_hWnd, [&] { handled = OnWndMsg(message, wParam, lParam, result); });
    m_current = outer;
    return handled;
}

LRESULT CWnd::Default() {
    return m_oldProc ? ::CallWindowProcA(m_oldProc, m_hWnd, m_current.message, m_current.wParam, m_current.lParam)
                     : ::DefWindowProcA(m_hWnd, m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* self = FromHandlePermanent(hWnd);
    if (!self)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // Copied because Unbind, here or during a handler, clears the member.
    const WNDPROC oldProc = self->m_oldProc;
    if (message == WM_NCDESTROY) {
        self->Unbind();
        const LRESULT result = ::CallWindowProcA(oldProc, hWnd, message, wParam, lParam);
        // Comes last, as it may delete self; only the local result is used afterwards.
        self->WindowGone();
        return result;
    }
    // Handlers call Default() for the window's own processing where they want it.
    const MessageScope scope(*self);
    LRESULT result = 0;
    if (self->Dispatch(message, wParam, lParam, result))
        return result;
    return ::CallWindowProcA(oldProc, hWnd, message, wParam, lParam);
}
