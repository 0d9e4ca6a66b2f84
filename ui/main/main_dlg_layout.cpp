// The main window's layout as its size changes: the record list grows in
// width and height (under the filter row while the filter is open), the
// record panel and its fields in width and height, and the buttons, the
// progress bar, the group combo box and the link label keep their distances to
// the edges nearest them; the window never gets smaller than its template,
// also under a window manager. Its size, place and maximised state are kept
// from one run to the next (window_place.h).
#include "ui/main/main_dlg.h"

#include "res/resource.h"
#include "ui/controls/link_static.h"
#include "ui/main/window_place.h"

#include <algorithm>

namespace {

// How far each edge of a window follows the client area's growth, in halves:
// 0 stays with the left or top edge, 2 moves with the right or bottom one.
struct Shares {
    int left, top, right, bottom;
};
constexpr Shares kListShares = {0, 0, 2, 1};   // the upper half of the new height
constexpr Shares kPanelShares = {0, 1, 2, 2};  // the lower half of it, and the new width
constexpr Shares kWithBottomRight = {2, 2, 2, 2};
constexpr Shares kWithTopRight = {2, 0, 2, 0};
constexpr Shares kWithBottomLeft = {0, 2, 0, 2};
// The template's controls near its lower right corner, and the group combo
// box near its upper right one (its label, near the upper left, stays).
constexpr int kBottomRightControls[] = {IDC_GROUPS,      IDC_ADD_RECORD, IDC_RECORD_PROPERTIES, IDC_DELETE_RECORD,
                                        IDC_FIND_RECORD, IDC_ABOUT,      IDC_LOAD_PROGRESS};
constexpr int kTopRightControls[] = {IDC_GROUP_COMBO};

RECT Grown(const RECT& base, SIZE growth, const Shares& shares) {
    return {base.left + growth.cx * shares.left / 2, base.top + growth.cy * shares.top / 2,
            base.right + growth.cx * shares.right / 2, base.bottom + growth.cy * shares.bottom / 2};
}

RECT ClientRectOf(HWND window, HWND parent) {
    RECT r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void CMainDlg::CaptureTemplateLayout() {
    RECT client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    m_templateClient = {client.right, client.bottom};
    m_minimumSize = {window.right - window.left, window.bottom - window.top};
    m_listBase = ClientRectOf(m_recordList, m_hWnd);
    for (const int id : kBottomRightControls)
        if (const HWND control = GetDlgItem(id))
            m_anchored.push_back({control, ClientRectOf(control, m_hWnd), true});
    for (const int id : kTopRightControls)
        if (const HWND control = GetDlgItem(id))
            m_anchored.push_back({control, ClientRectOf(control, m_hWnd), false});
}

SIZE CMainDlg::Growth() const {
    if (m_templateClient.cx == 0 || IsIconic())
        return {0, 0};
    RECT client;
    GetClientRect(&client);
    return {std::max<LONG>(0, client.right - m_templateClient.cx), std::max<LONG>(0, client.bottom - m_templateClient.cy)};
}

RECT CMainDlg::ListRect() const {
    RECT list = Grown(m_listBase, Growth(), kListShares);
    if (m_filterBar.IsOpen())
        list.top += m_filterBar.Height();
    return list;
}

RECT CMainDlg::PanelRect() const { return Grown(m_panelBase, Growth(), kPanelShares); }

void CMainDlg::OnSize(UINT type, int, int) {
    if (type == SIZE_RESTORED && m_keepMaximised) {
        m_keepMaximised = false;
        ::PostMessageA(m_hWnd, kMaximiseAgain, 0, 0);
    }
    if (type != SIZE_MINIMIZED)
        LayOut();
}

void CMainDlg::LayOut() {
    if (m_templateClient.cx == 0)
        return;
    const SIZE growth = Growth();
    // The controls that keep their size are only moved: a combo box's size
    // takes in its drop-down list, its window rectangle only the closed part.
    struct Move {
        HWND window;
        RECT to;
        UINT flags;
    };
    std::vector<Move> moves = {{m_recordList, ListRect(), 0}, {m_panel, PanelRect(), 0}};
    for (const Anchored& control : m_anchored)
        moves.push_back({control.window,
                         Grown(control.base, growth, control.withBottom ? kWithBottomRight : kWithTopRight),
                         SWP_NOSIZE});
    if (m_linkLabel && m_linkLabel->GetSafeHwnd())
        moves.push_back({*m_linkLabel, Grown(m_linkLabelBase, growth, kWithBottomLeft), SWP_NOSIZE});
    if (m_filterBar.IsOpen()) {  // the row stands where the list's top stands without it
        const RECT list = Grown(m_listBase, growth, kListShares);
        FilterBar::Place row[FilterBar::kWindows];
        m_filterBar.PlaceAt(list.left, list.top, list.right, row);
        for (const FilterBar::Place& place : row)
            moves.push_back({place.window, place.rect, 0});
    }
    HDWP positions = ::BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const Move& move : moves)
        if (positions && move.window)
            positions = ::DeferWindowPos(positions, move.window, nullptr, move.to.left, move.to.top,
                                         move.to.right - move.to.left, move.to.bottom - move.to.top,
                                         SWP_NOZORDER | SWP_NOACTIVATE | move.flags);
    if (positions)
        ::EndDeferWindowPos(positions);
    m_panel.GrowFields(growth.cx);
    InvalidateRect(nullptr);  // the places the controls left
}

void CMainDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_minimumSize.cx > 0)
        info->ptMinTrackSize = {m_minimumSize.cx, m_minimumSize.cy};
}

// Under a window manager the frame is the manager's: its size hints do not
// carry the window's minimum (Wine tells it none for a resizable window), so
// the frame can be dragged smaller than the window's minimum. The system keeps
// the window at its minimum; the frame is then told the window's rectangle
// again, once the manager's request has been handled, or the two stay out of
// step (the frame smaller, the window's right and bottom cut off).
void CMainDlg::OnWindowPosChanging(WINDOWPOS* position) {
    const SIZE minimum = m_minimumSize;
    if (!(position->flags & SWP_NOSIZE) && minimum.cx > 0 && !IsIconic() && !::IsZoomed(m_hWnd) &&
        (position->cx < minimum.cx || position->cy < minimum.cy)) {
        RECT now;
        GetWindowRect(&now);
        if (!(position->flags & SWP_NOMOVE)) {  // dragged by its left or top edge: the other one stays
            if (position->cx < minimum.cx && position->x + position->cx == now.right)
                position->x = now.right - minimum.cx;
            if (position->cy < minimum.cy && position->y + position->cy == now.bottom)
                position->y = now.bottom - minimum.cy;
        }
        position->cx = std::max<int>(position->cx, minimum.cx);
        position->cy = std::max<int>(position->cy, minimum.cy);
        if (!m_framePosted)
            m_framePosted = ::PostMessageA(m_hWnd, kFrameToWindow, 0, 0) != FALSE;
    }
    Default();
}

// A position set with nothing changed still goes to the window manager as the window's rectangle.
void CMainDlg::OnFrameToWindow() {
    m_framePosted = false;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CMainDlg::OnMaximiseAgain() { ::ShowWindow(m_hWnd, SW_MAXIMIZE); }

void CMainDlg::RestorePlace() {
    m_linkLabelBase = m_linkLabel ? ClientRectOf(*m_linkLabel, m_hWnd) : RECT{};
    WindowPlace place;
    if (ReadWindowPlace(place)) {
        PutAt(m_hWnd, place, m_minimumSize);
        m_keepMaximised = place.maximized;
    } else {
        CenterWindow();
    }
    m_placeAtStart = PlaceOf(m_hWnd);
}

void CMainDlg::KeepPlace() {
    const WindowPlace place = PlaceOf(m_hWnd);
    if (!::EqualRect(&place.normal, &m_placeAtStart.normal) || place.maximized != m_placeAtStart.maximized)
        WriteWindowPlace(place);
}
