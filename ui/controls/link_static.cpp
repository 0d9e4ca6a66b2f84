// The link label's window: set-up when it is bound, fitting to its text,
// hover and its timer, colours, cursor, tooltip.
#include "ui/controls/link_static.h"

#include "framework/win32/shell.h"

namespace {

constexpr UINT_PTR kToolId = 1;
// The hover has no leave message to rely on, so a timer looks for the cursor; its end shows after
// about a tenth of a second.
constexpr UINT kHoverTickMs = 100;
// The hover's end repaints a little below the control, where the underline may reach.
constexpr int kUnderlineMargin = 10;

// The help program whose cursor the label borrows, in the Windows folder;
// false when the folder's path does not fit its buffer.
bool HelpProgramPath(CString& path) {
    char folder[MAX_PATH];
    // The call returns 0 on failure and the size it needs when the buffer is too small, so both
    // cases are refused and `path` is left unchanged.
    const UINT length = ::GetWindowsDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return false;
    path = CString(folder, static_cast<int>(length)) + "\\winhlp32.exe";
    return true;
}

}  // namespace

// Returns a cursor that the caller owns and must destroy, or null when the file or the cursor
// cannot be loaded. The file is mapped as data, so none of its code runs.
HCURSOR CopyCursorFromFile(const char* path, int id) {
    const HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return nullptr;
    HCURSOR copy = nullptr;
    // The loaded cursor belongs to the module, so it is copied before the module is freed.
    if (const HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(id)))
        copy = reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(cursor)));
    ::FreeLibrary(module);
    return copy;
}

CLinkStatic::~CLinkStatic() {
    // The window goes before the fonts it may still be drawing with.
    if (m_hWnd)
        DestroyWindow();
    // The tooltip belongs to the top-level window and is gone when that window is.
    if (::IsWindow(m_toolTip.GetSafeHwnd()))
        m_toolTip.DestroyWindow();
    // The cursor is this object's own copy, made by CopyCursorFromFile with CopyIcon, hence
    // DestroyIcon. It is null when loading failed or never happened.
    if (m_hHandCursor)
        ::DestroyIcon(reinterpret_cast<HICON>(m_hHandCursor));
}

// Colour requests and clicks are sent to the parent window and come back reflected; the other
// entries are the label's own messages. Messages without an entry go on to the map of CStatic.
const MessageMap* CLinkStatic::GetMessageMap() const {
    using Table = MessageTable<CLinkStatic>;
    static constexpr MessageEntry kEntries[] = {
        Table::ForReflectedCtlColor<&CLinkStatic::CtlColor>(),
        Table::ForMessage<WM_SETCURSOR, &CLinkStatic::OnSetCursor>(),
        Table::ForMessage<WM_MOUSEMOVE, &CLinkStatic::OnMouseMove>(),
        Table::ForMessage<WM_TIMER, &CLinkStatic::OnTimer>(),
        Table::ForReflectedCommand<&CLinkStatic::OnClicked>(STN_CLICKED),
        Table::ForMessage<WM_ERASEBKGND, &CLinkStatic::OnEraseBkgnd>(),
    };
    static const MessageMap kMap{CStatic::GetMessageMap(), kEntries};
    return &kMap;
}

// Runs when a window is bound to the object. The fonts must exist before FitToText, which measures
// with the underlined one, and the tooltip comes after it so that its area is the fitted one.
void CLinkStatic::PreSubclassWindow() {
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(GetStyle() | SS_NOTIFY));  // clicks are notified
    // An address set earlier is kept; otherwise the label's text serves as the address. In turn, a
    // label without text shows the address.
    if (m_url.IsEmpty())
        m_url = GetWindowText();
    if (GetWindowText().IsEmpty())
        SetWindowText(m_url);

    // A control that was never given a font returns null, so a stock font stands in for it.
    HFONT base = GetFont();
    if (!base)
        base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!base)
        base = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    LOGFONTA logFont{};
    ::GetObjectA(base, sizeof logFont, &logFont);
    m_plainFont.CreateFontIndirect(&logFont);
    // The same description is used again with just the underline changed, so both fonts match in
    // face and size.
    logFont.lfUnderline = TRUE;
    m_underlinedFont.CreateFontIndirect(&logFont);

    FitToText();
    LoadHandCursor();
    SetUnderlineMode(UNDERLINE_ON_HOVER);  // changes nothing while the mode is still the default

    m_toolTip.Create(this);
    RECT client;
    GetClientRect(&client);
    m_toolTip.AddTool(this, m_url, &client, kToolId);

    CStatic::PreSubclassWindow();
}

// Changes the target and the tooltip, not the visible text. Before a window is bound only the
// address is stored, and PreSubclassWindow picks it up.
void CLinkStatic::SetLinkAddress(const char* address) {
    m_url = address;
    if (m_hWnd) {
        FitToText();
        m_toolTip.UpdateTipText(m_url, this, kToolId);
    }
}

// The repaint makes CtlColor choose the colour again. Without a window the mark is just kept for
// later.
void CLinkStatic::MarkVisited(BOOL visited) {
    m_isVisited = visited;
    if (m_hWnd)
        InvalidateRect(nullptr, TRUE);
}

void CLinkStatic::SetUnderlineMode(int mode) {
    if (mode == m_underlineMode)
        return;
    if (m_hWnd) {
        // Every mode but UNDERLINE_ALWAYS starts with the plain font; in hover mode OnMouseMove
        // puts the underlined one in.
        SetFont(mode == UNDERLINE_ALWAYS ? m_underlinedFont : m_plainFont, TRUE);
        InvalidateRect(nullptr, TRUE);
    }
    m_underlineMode = mode;
}

// Resizes the window to its text, so that only the text itself reacts to the mouse. The alignment
// style decides which edges stay in place.
void CLinkStatic::FitToText() {
    if (!m_hWnd || !m_fitToText)
        return;
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Both rectangles are brought to the parent's coordinates, in which SetWindowPos places a
    // child window.
    ScreenToParent(window);
    ScreenToParent(client);

    const CString text = GetWindowText();
    SIZE extent{};
    const HDC dc = ::GetDC(m_hWnd);
    // The old font is selected back before the device context is released, so the label's font is
    // not left in it.
    const HGDIOBJ previous = ::SelectObject(dc, m_underlinedFont);
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);

    // The text plus the borders.
    const LONG width = extent.cx + (window.right - window.left) - (client.right - client.left);
    // With a text 16 high, a window of 24 and a client area of 20, the borders take 4 and the new
    // height is 20.
    const LONG height = extent.cy + (window.bottom - window.top) - (client.bottom - client.top);
    const DWORD style = GetStyle();
    if (style & SS_CENTERIMAGE) {
        const LONG shrink = ((window.bottom - window.top) - height) / 2;
        window.top += shrink;
        window.bottom -= shrink;
    } else {
        window.bottom = window.top + height;
    }
    if (style & SS_CENTER) {
        // Centred text shrinks the window evenly from both sides: from 10 to 110 with a width of
        // 60, each side moves by 20, giving 30 to 90. A wider text makes the value negative and
        // the window grows instead.
        const LONG shrink = ((window.right - window.left) - width) / 2;
        window.left += shrink;
        window.right -= shrink;
    } else if (style & SS_RIGHT) {
        window.left = window.right - width;
    } else {
        window.right = window.left + width;
    }
    ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                   SWP_NOZORDER);
}

void CLinkStatic::OnMouseMove(UINT, POINT) {
    // Only the first move of a hover changes the font and starts the timer; later ones just pass
    // through.
    if (!m_isHovering) {
        m_isHovering = TRUE;
        if (m_underlineMode == UNDERLINE_ON_HOVER)
            SetFont(m_underlinedFont, TRUE);
        InvalidateRect(nullptr, TRUE);
        SetTimer(m_timerId, kHoverTickMs);
    }
    Default();
}

// Hovering ends at the first tick that finds the cursor outside.
void CLinkStatic::OnTimer(UINT_PTR) {
    const DWORD position = ::GetMessagePos();
    // The casts to short keep the sign: a screen left of or above the main one has negative
    // coordinates, which would otherwise read as large positive ones.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ScreenToClient(m_hWnd, &point);
    RECT client;
    GetClientRect(&client);
    if (!::PtInRect(&client, point)) {
        m_isHovering = FALSE;
        KillTimer(m_timerId);
        if (m_underlineMode != UNDERLINE_ALWAYS)
            SetFont(m_plainFont, TRUE);
        client.bottom += kUnderlineMargin;
        InvalidateRect(&client, TRUE);
    }
    Default();
}

// Hover comes before visited, and visited before the plain link colour. The empty brush leaves the
// background to OnEraseBkgnd, and the transparent mode keeps the text from painting over it.
HBRUSH CLinkStatic::CtlColor(HDC dc) {
    ::SetTextColor(dc, m_isHovering ? m_hoverColor : m_isVisited ? m_visitedColor : m_linkColor);
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkStatic::OnEraseBkgnd(HDC dc) {
    RECT client;
    GetClientRect(&client);
    // The system colour is asked for at each erase, so a changed colour scheme shows at the next
    // repaint.
    const HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(dc, &client, face);
    ::DeleteObject(face);
    return TRUE;
}

BOOL CLinkStatic::OnSetCursor(HWND, UINT, UINT) {
    if (!m_hHandCursor)
        return FALSE;
    ::SetCursor(m_hHandCursor);
    return TRUE;
}

// Loads once. On failure the handle stays null, and OnSetCursor then answers FALSE without setting
// a cursor.
void CLinkStatic::LoadHandCursor() {
    if (m_hHandCursor)
        return;
    CString path;
    if (HelpProgramPath(path))
        m_hHandCursor = CopyCursorFromFile(path, kHelpProgramHandCursor);
}

void CLinkStatic::OnClicked() {
    m_isHovering = FALSE;  // the hover timer runs on until a tick finds the cursor outside
    const INT_PTR result = OpenAddress(m_url, SW_SHOW);
    // As with the shell's open, above 32 is success. A failed open also takes the visited mark
    // away.
    m_isVisited = result > 32;
    if (m_isVisited) {
        MarkVisited(TRUE);
    } else {
        ShellBeep(MB_ICONEXCLAMATION);
        ShowOpenError(static_cast<int>(result));
    }
}

// The timer is stopped first, while the window that it belongs to still exists.
BOOL CLinkStatic::DestroyWindow() {
    KillTimer(m_timerId);
    return CStatic::DestroyWindow();
}

BOOL CLinkStatic::PreTranslateMessage(MSG* message) {
    // The tooltip learns of the mouse only through messages relayed to it here; the message then
    // goes on its normal way.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
    return CStatic::PreTranslateMessage(message);
}
