#pragma once
// ui/controls: the link label at the foot of the main window.
//
// CLinkStatic: a label that behaves as a web link. It shows its text in link
// colours, turns the hover colour (and, by default, underlined) while the
// mouse is over it, shows a hand cursor and a tooltip with the address, and
// opens the address in the browser when clicked.
//
// Window behaviour lives in link_static.cpp; opening the address (the shell,
// the registry's browser command, the error box) in link_open.cpp.
#include "framework/win32/controls.h"
#include "framework/win32/font.h"

class CLinkStatic : public CStatic {
public:
    enum { UNDERLINE_ON_HOVER = -1, UNDERLINE_NEVER = 0, UNDERLINE_ALWAYS = 1 };

    CLinkStatic() noexcept = default;
    ~CLinkStatic() override;

    void SetLinkAddress(const char* address);
    void MarkVisited(BOOL visited = TRUE);
    void SetUnderlineMode(int mode);
    // Resizes the window to its text and borders; the alignment style says which edges stay.
    void FitToText();

    // Opens `address` with the shell, or else with the browser's open command
    // from the registry; the system's result code (greater than 32: opened).
    static INT_PTR OpenAddress(const char* address, int showCommand);
    // The default value of `root`\`keyName` into `out`; ERROR_SUCCESS or the error.
    static LONG ReadRegistryDefault(HKEY root, const char* keyName, CString& out);
    // The box that tells why `code` (a result of OpenAddress) did not open the link.
    void ShowOpenError(int code);

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    const MessageMap* GetMessageMap() const override;
    void PreSubclassWindow() override;

    HBRUSH CtlColor(HDC dc);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, POINT point);
    void OnTimer(UINT_PTR timerId);
    void OnClicked();
    BOOL OnEraseBkgnd(HDC dc);
    void LoadHandCursor();

    const COLORREF m_linkColor = RGB(0, 0, 238);
    const COLORREF m_visitedColor = RGB(85, 26, 139);
    const COLORREF m_hoverColor = RGB(255, 0, 0);
    BOOL m_isHovering = FALSE;
    BOOL m_isVisited = FALSE;
    int m_underlineMode = UNDERLINE_ON_HOVER;
    const BOOL m_fitToText = TRUE;
    CString m_url;
    CFont m_underlinedFont;
    CFont m_plainFont;
    HCURSOR m_hHandCursor = nullptr;  // the label's own copy, destroyed with it
    CToolTipCtrl m_toolTip;
    const UINT m_timerId = 100;
};

// The hand cursor is borrowed from the system's help program.
constexpr int kHelpProgramHandCursor = 106;

// A copy of cursor resource `id` of the module file `path`, which is read as
// data and never run; null when the file or the cursor is missing.
HCURSOR CopyCursorFromFile(const char* path, int id);
