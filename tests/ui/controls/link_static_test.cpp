// The link label as its parent and the user see it: the colours its parent's
// WM_CTLCOLORSTATIC gets, its font while the mouse is over it and after the
// first tick that finds the cursor elsewhere, its size fitted to its text,
// its tooltip, cursor and background, its clicks, and its place at the foot
// of the main window.
#include "res/settings.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"
#include "support/shell_requests.h"
#include "ui/controls/link_static.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr UINT kLinkId = 4100;
constexpr RECT kLinkRect = {20, 70, 320, 110};
constexpr UINT_PTR kHoverTimer = 100;
constexpr COLORREF kLinkColour = RGB(0, 0, 238), kVisitedColour = RGB(85, 26, 139), kHoverColour = RGB(255, 0, 0);

// What the parent's WM_CTLCOLORSTATIC for the label leaves in a device context.
struct Paint {
    COLORREF text;
    int backgroundMode;
    LRESULT brush;
};

Paint PaintOf(HWND label) {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SetBkMode(dc, OPAQUE);
    const LRESULT brush =
        ::SendMessageA(::GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    const Paint paint{::GetTextColor(dc), ::GetBkMode(dc), brush};
    ::DeleteDC(dc);
    return paint;
}

COLORREF TextColourOf(HWND label) { return PaintOf(label).text; }

// Whether the label draws with an underlined font (false while it has none of its own).
bool Underlined(HWND label) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0));
    LOGFONTA logFont{};
    return font && ::GetObjectA(font, sizeof logFont, &logFont) && logFont.lfUnderline;
}

// Looks among this thread's tooltips for those that know one tool.
struct TipSearch {
    HWND tool;
    UINT_PTR id;
    std::string text;
    int tooltips = 0;
};

BOOL CALLBACK AskTooltip(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<TipSearch*>(lParam);
    if (ClassOf(window) != TOOLTIPS_CLASSA)
        return TRUE;
    char text[256] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = search.tool;
    info.uId = search.id;
    if (!::SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)))
        return TRUE;
    info.lpszText = text;
    ::SendMessageA(window, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    search.text = text;
    ++search.tooltips;
    return TRUE;
}

// The text that the tooltip of this thread that knows tool `id` of `tool` shows.
std::string TipOf(HWND tool, UINT_PTR id = 1) {
    TipSearch search{tool, id, ""};
    ::EnumThreadWindows(::GetCurrentThreadId(), &AskTooltip, reinterpret_cast<LPARAM>(&search));
    return search.tooltips == 1 ? search.text : "<" + std::to_string(search.tooltips) + " tooltips know the tool>";
}

// A point of the label's client area and one far from it, on the screen.
POINT InsideOf(HWND label) {
    RECT client;
    ::GetClientRect(label, &client);
    POINT p{client.right / 2, client.bottom / 2};
    ::ClientToScreen(label, &p);
    return p;
}
POINT OutsideOf(HWND label) {
    RECT r;
    ::GetWindowRect(label, &r);
    return {r.right + 200, r.bottom + 200};
}

// Moves the cursor and lets the windows see the move (the mouse move that
// the system queues for the window under the cursor).
void MoveCursorTo(POINT where) {
    ::SetCursorPos(where.x, where.y);
    PumpMessages();
}

// A hover timer tick with the cursor at `where`: the tick reads the position
// that its message was posted with.
void TickWithCursorAt(HWND label, POINT where) {
    MoveCursorTo(where);
    ::PostMessageA(label, WM_TIMER, kHoverTimer, 0);
    PumpMessages();
}

// A press of the left mouse button on the label, through the message filter and dispatch.
void PostClick(HWND label) {
    ::PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// The label lets a test give it its hand cursor before it looks for one.
class LinkWithCursor : public CLinkStatic {
public:
    explicit LinkWithCursor(HCURSOR cursor) { m_hHandCursor = cursor; }
};

// A label on a shown modeless dialog (the About box's template).
class LinkLabel : public ::testing::Test {
protected:
    void SetUp() override {
        InitControlsOnce();
        ASSERT_TRUE(host.Create(IDD_ABOUTBOX));
        host.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        link.reset();
        host.DestroyWindow();
    }
    HWND Make(const char* text, DWORD style = WS_VISIBLE, const char* addressFirst = nullptr,
              std::unique_ptr<CLinkStatic> made = nullptr) {
        link = made ? std::move(made) : std::make_unique<CLinkStatic>();
        if (addressFirst)
            link->SetLinkAddress(addressFirst);
        EXPECT_TRUE(link->Create(text, style, kLinkRect, &host, kLinkId));
        return link->GetSafeHwnd();
    }

    TempFolder folder;
    MessageBoxRecorder boxes;
    CDialog host{IDD_ABOUTBOX};
    std::unique_ptr<CLinkStatic> link;
};

TEST_F(LinkLabel, ParentGetsTheLinkHoverAndVisitedColoursOverATransparentBackground) {
    const HWND label = Make("Tolvek");
    const Paint fresh = PaintOf(label);
    EXPECT_EQ(fresh.text, kLinkColour);
    EXPECT_EQ(fresh.backgroundMode, TRANSPARENT);
    EXPECT_EQ(fresh.brush, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));

    link->MarkVisited(TRUE);
    EXPECT_EQ(TextColourOf(label), kVisitedColour);
    MoveCursorTo(InsideOf(label));
    ::SendMessageA(label, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(TextColourOf(label), kHoverColour) << "hovering wins over visited";
    link->MarkVisited(FALSE);
    EXPECT_EQ(TextColourOf(label), kHoverColour);
    EXPECT_EQ(PaintOf(label).brush, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
}

TEST_F(LinkLabel, HoverStartsWhenTheMouseComesAndEndsAtTheFirstTickThatFindsItGone) {
    const HWND label = Make("Tolvek");
    ASSERT_EQ(TextColourOf(label), kLinkColour);
    const POINT inside = InsideOf(label);
    MoveCursorTo(inside);  // the mouse move over the label starts hovering
    ASSERT_EQ(TextColourOf(label), kHoverColour);

    TickWithCursorAt(label, inside);
    EXPECT_EQ(TextColourOf(label), kHoverColour) << "a tick with the cursor inside changes nothing";
    EXPECT_TRUE(Underlined(label));

    TickWithCursorAt(label, OutsideOf(label));
    EXPECT_EQ(TextColourOf(label), kLinkColour);
    EXPECT_FALSE(Underlined(label));
    EXPECT_FALSE(::KillTimer(label, kHoverTimer)) << "the hover timer should have stopped";
}

// Whether the label is underlined after the mode is set, while the mouse is
// over it, and after the tick that finds the cursor gone.
struct UnderlineCase {
    int mode;
    bool set, hovering, left;
};

TEST_F(LinkLabel, UnderlineModesDecideTheFontBeforeDuringAndAfterHovering) {
    const UnderlineCase cases[] = {
        {CLinkStatic::UNDERLINE_ON_HOVER, false, true, false},
        {CLinkStatic::UNDERLINE_NEVER, false, false, false},
        {CLinkStatic::UNDERLINE_ALWAYS, true, true, true},
    };
    for (const UnderlineCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const HWND label = Make("Tolvek");
        link->SetUnderlineMode(c.mode);
        EXPECT_EQ(Underlined(label), c.set);
        MoveCursorTo(InsideOf(label));
        ::SendMessageA(label, WM_MOUSEMOVE, 0, 0);
        EXPECT_EQ(Underlined(label), c.hovering);
        TickWithCursorAt(label, OutsideOf(label));
        EXPECT_EQ(Underlined(label), c.left);
    }
}

// The size of `text` in the default GUI font underlined, the font that a label
// without a font of its own is fitted to.
SIZE UnderlinedGuiTextSize(HWND window, const char* text) {
    LOGFONTA logFont{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfUnderline = TRUE;
    const HFONT font = ::CreateFontIndirectA(&logFont);
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    ::DeleteObject(font);
    return size;
}

TEST_F(LinkLabel, FitsToItsTextAndKeepsTheEdgesItsAlignmentNames) {
    const char* text = "https://tolvek.example/";
    const SIZE t = UnderlinedGuiTextSize(host.GetSafeHwnd(), text);
    ASSERT_GT(t.cx, 20);
    const long l = kLinkRect.left, top = kLinkRect.top, r = kLinkRect.right, bottom = kLinkRect.bottom;
    const long dx = (r - l - t.cx) / 2, dy = (bottom - top - t.cy) / 2;
    struct FitCase {
        const char* name;
        DWORD style;
        Edges expected;
    };
    const FitCase cases[] = {
        {"left", 0, {l, top, l + t.cx, top + t.cy}},
        {"SS_RIGHT", SS_RIGHT, {r - t.cx, top, r, top + t.cy}},
        {"SS_CENTER", SS_CENTER, {l + dx, top, r - dx, top + t.cy}},
        {"SS_CENTERIMAGE", SS_CENTERIMAGE, {l, top + dy, l + t.cx, bottom - dy}},
        {"WS_BORDER", WS_BORDER, {l, top, l + t.cx + 2, top + t.cy + 2}},  // the text plus the borders
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND label = Make(text, WS_VISIBLE | c.style);
        EXPECT_EQ(RectIn(label, host.GetSafeHwnd()), c.expected);
    }
}

TEST_F(LinkLabel, TextWithoutAnAddressIsTheAddressAndAnAddressWithoutTextIsTheText) {
    ShellRecorder shell(42, 42);
    HWND label = Make("Tolvek home");
    EXPECT_EQ(TipOf(label), "Tolvek home");
    PostClick(label);
    PumpMessages();
    ASSERT_EQ(shell.Of(ShellRequest::kOpen).size(), 1u);
    EXPECT_EQ(shell.Of(ShellRequest::kOpen)[0].target, "Tolvek home");

    label = Make("", WS_VISIBLE, "https://tolvek.example/a");
    EXPECT_EQ(TextOf(label), "https://tolvek.example/a");
    EXPECT_EQ(TipOf(label), "https://tolvek.example/a");

    // A new address changes the tooltip, not the text.
    link->SetLinkAddress("https://tolvek.example/b");
    EXPECT_EQ(TipOf(label), "https://tolvek.example/b");
    EXPECT_EQ(TextOf(label), "https://tolvek.example/a");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LinkLabel, ClickThatOpensTurnsVisitedAndOneThatFailsBeepsReportsAndClearsIt) {
    ShellRecorder shell(42, 42);
    const HWND label = Make("Tolvek", WS_VISIBLE, "https://tolvek.example/");
    MoveCursorTo(InsideOf(label));
    ::SendMessageA(label, WM_MOUSEMOVE, 0, 0);
    PostClick(label);
    PumpMessages();
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].kind, ShellRequest::kOpen);
    EXPECT_EQ(shell.requests[0].verb, "open");
    EXPECT_EQ(shell.requests[0].target, "https://tolvek.example/");
    EXPECT_EQ(shell.requests[0].show, SW_SHOW);
    EXPECT_EQ(TextColourOf(label), kVisitedColour) << "the click ends hovering";
    ::SendMessageA(label, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(TextColourOf(label), kHoverColour) << "the next move hovers again";
    EXPECT_TRUE(boxes.boxes.empty());

    // This prefix has no browser command for web pages: the shell's code is reported.
    shell.Answer(ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND);
    PostClick(label);
    PumpMessages();
    ASSERT_EQ(shell.Of(ShellRequest::kBeep).size(), 1u);
    EXPECT_EQ(shell.Of(ShellRequest::kBeep)[0].sound, static_cast<UINT>(MB_ICONEXCLAMATION));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Unable to open hyperlink:\n\nThe specified file was not found.");
    EXPECT_EQ(boxes.boxes[0].caption, AfxGetAppName());
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.boxes[0].owner, host.GetSafeHwnd());
    EXPECT_EQ(TextColourOf(label), kLinkColour) << "a failed open clears the visited state";
}

TEST_F(LinkLabel, ErrorBoxTellsWhyByTheCode) {
    Make("Tolvek");
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Unknown Error (1) occurred."},
        {33, "Unknown Error (33) occurred."},
        {-7, "Unknown Error (-7) occurred."},
    };
    for (const auto& c : cases) {
        link->ShowOpenError(c.code);
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().text, std::string("Unable to open hyperlink:\n\n") + c.text) << c.code;
    }
    EXPECT_EQ(boxes.boxes.size(), std::size(cases));
}

TEST_F(LinkLabel, ErasingFillsTheClientAreaWithTheButtonFace) {
    const HWND label = Make("Tolvek");
    RECT client;
    ::GetClientRect(label, &client);
    const HDC screen = ::GetDC(nullptr);
    const HDC dc = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right + 4, client.bottom + 4);
    ::ReleaseDC(nullptr, screen);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all = {0, 0, client.right + 4, client.bottom + 4};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));

    EXPECT_TRUE(::SendMessageA(label, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(::GetPixel(dc, 0, 0), face);
    EXPECT_EQ(::GetPixel(dc, client.right - 1, client.bottom - 1), face);
    EXPECT_EQ(::GetPixel(dc, client.right + 1, client.bottom + 1), RGB(0, 0, 0)) << "only the client area";
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

// The help program whose cursor the label borrows, in the Windows folder.
std::string HelpProgram() {
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\winhlp32.exe";
}

TEST_F(LinkLabel, HandCursorShowsOverTheLabelAndWithoutOneNothingIsSet) {
    const HCURSOR cross = ::LoadCursorA(nullptr, IDC_CROSS);
    const auto hand = reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(::LoadCursorA(nullptr, IDC_HAND))));
    HWND label = Make("Tolvek", WS_VISIBLE, nullptr, std::make_unique<LinkWithCursor>(hand));
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    ::SetCursor(cross);
    EXPECT_TRUE(::SendMessageA(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label), overClient));
    EXPECT_EQ(::GetCursor(), hand);

    // Wine's prefix keeps no help program in the Windows folder: no hand cursor.
    ASSERT_EQ(::GetFileAttributesA(HelpProgram().c_str()), INVALID_FILE_ATTRIBUTES);
    label = Make("Tolvek");
    ::SetCursor(cross);
    EXPECT_FALSE(::SendMessageA(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label), overClient));
    EXPECT_EQ(::GetCursor(), cross);
}

TEST(HandCursorFile, CopiesTheCursorOfAModuleReadAsDataOrNothing) {
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    const std::string user32 = std::string(system) + "\\user32.dll";
    const int handCursor = 32649;  // the system's own hand cursor resource
    const HCURSOR copy = CopyCursorFromFile(user32.c_str(), handCursor);
    ASSERT_NE(copy, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(reinterpret_cast<HICON>(copy), &info));
    EXPECT_FALSE(info.fIcon) << "a cursor, with its hot spot";
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    ::DestroyIcon(reinterpret_cast<HICON>(copy));

    EXPECT_EQ(CopyCursorFromFile(user32.c_str(), 4242), nullptr);
    EXPECT_EQ(CopyCursorFromFile((std::string(system) + "\\no-such-help.exe").c_str(), handCursor), nullptr);
}

// The main window's label: the maker's address at the foot, created hovering.
TEST(MainWindowLink, StartUpPutsTheMakersLinkAtTheFootUnderlinedUntilTheFirstTick) {
    GroupsOnScreen on({{"A", GridGroup(2, 1)}});
    const HWND main = on.dlg->GetSafeHwnd();
    const HWND label = on.window.Item(IDC_LINK_LABEL);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(ClassOf(label), "Static");
    EXPECT_EQ(TextOf(label), kMakerWebAddress);
    EXPECT_EQ(TipOf(label), kMakerWebAddress);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(label, GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | SS_NOTIFY), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | SS_NOTIFY));
    EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(SS_LEFT));
    const SIZE text = UnderlinedGuiTextSize(main, kMakerWebAddress);
    EXPECT_EQ(RectIn(label, main), (Edges{10, 320, 10 + text.cx, 320 + text.cy}));

    // The one move at start-up: hovering, underlined, the timer running.
    EXPECT_TRUE(Underlined(label));
    EXPECT_EQ(TextColourOf(label), kHoverColour);
    TickWithCursorAt(label, OutsideOf(label));
    EXPECT_FALSE(Underlined(label));
    EXPECT_EQ(TextColourOf(label), kLinkColour);

    // Closing the window frees the label's fonts with it.
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0));
    ASSERT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    on.window.Close();
    EXPECT_EQ(::GetObjectType(font), 0u);
    EXPECT_TRUE(on.boxes.boxes.empty());
}

TEST(MainWindowLink, ClickInTheModalLoopOpensTheMakersAddress) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    ShellRecorder shell(42, 42);
    PutGroups({{"A", GridGroup(1, 1)}});
    InitControlsOnce();
    const auto dlg = std::make_unique<CMainDlg>();
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);  // away from the label
    COLORREF after = 0;
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog& main) { PostClick(main.GetDlgItem(IDC_LINK_LABEL)); },
                             [&](CDialog& main) { after = TextColourOf(main.GetDlgItem(IDC_LINK_LABEL)); },
                         }}});
    EXPECT_EQ(dlg->DoModal(), ModalDialogs::kEndedByScript);

    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].kind, ShellRequest::kOpen);
    EXPECT_EQ(shell.requests[0].target, kMakerWebAddress);
    EXPECT_EQ(after, kVisitedColour);
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
