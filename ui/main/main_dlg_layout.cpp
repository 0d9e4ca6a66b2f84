// The main window's layout as its size changes: the record list grows in
// width and height, the record panel in height, and the buttons, the progress
// bar, the group combo box and the link label keep their distances to the
// edges nearest them; the window never gets smaller than its template. Its
// size, place and maximised state are kept from one run to the next
// (window_place.h).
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
constexpr Shares kPanelShares = {0, 1, 0, 2};  // the lower half of it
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

RECT CMainDlg::ListRect() const { return Grown(m_listBase, Growth(), kListShares); }

RECT CMainDlg::PanelRect() const { return Grown(m_panelBase, Growth(), kPanelShares); }

void CMainDlg::OnSize(UINT type, int, int) {
    if (type == SIZE_MINIMIZED || m_templateClient.cx == 0)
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
    HDWP positions = ::BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const Move& move : moves)
        if (positions && move.window)
            positions = ::DeferWindowPos(positions, move.window, nullptr, move.to.left, move.to.top,
                                         move.to.right - move.to.left, move.to.bottom - move.to.top,
                                         SWP_NOZORDER | SWP_NOACTIVATE | move.flags);
    if (positions)
        ::EndDeferWindowPos(positions);
    InvalidateRect(nullptr);  // the places the controls left
}

void CMainDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_minimumSize.cx > 0)
        info->ptMinTrackSize = {m_minimumSize.cx, m_minimumSize.cy};
}

void CMainDlg::RestorePlace() {
    m_linkLabelBase = m_linkLabel ? ClientRectOf(*m_linkLabel, m_hWnd) : RECT{};
    WindowPlace place;
    if (ReadWindowPlace(place))
        PutAt(m_hWnd, place, m_minimumSize);
    else
        CenterWindow();
    m_placeAtStart = PlaceOf(m_hWnd);
}

void CMainDlg::KeepPlace() {
    const WindowPlace place = PlaceOf(m_hWnd);
    if (!::EqualRect(&place.normal, &m_placeAtStart.normal) || place.maximized != m_placeAtStart.maximized)
        WriteWindowPlace(place);
}
