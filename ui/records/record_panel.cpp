#include "ui/records/record_panel.h"

#include "res/resource.h"

RECT g_fieldRect;

namespace {

constexpr RECT kFirstFieldRect = {5, 0, 180, 15};
constexpr int kFieldRowHeight = 15;
constexpr int kFieldPitch = 2 * kFieldRowHeight;  // a label and its edit
constexpr int kMaxScroll = 100;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool IsFieldEdit(UINT id) { return id >= IDC_FIELD_EDIT_FIRST && id <= IDC_FIELD_EDIT_LAST; }

// Both the panel and the canvas are part of the main window's keyboard
// navigation: the dialog manager looks for tab stops inside them.
void JoinParentsNavigation(CWnd& dialog) {
    const LONG_PTR exStyle = ::GetWindowLongPtrA(dialog, GWL_EXSTYLE);
    ::SetWindowLongPtrA(dialog, GWL_EXSTYLE, exStyle | WS_EX_CONTROLPARENT);
}

}  // namespace

CMovebaleWnd::CMovebaleWnd(CEditDialog* panel, FieldSink* sink)
    : CDialog(IDD_RECORD_CANVAS, panel), m_pPanel(panel), m_pSink(sink) {}

BOOL CMovebaleWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (IsFieldEdit(id)) {
        const int property = static_cast<int>(id) - IDC_FIELD_EDIT_FIRST;
        if (code == EN_CHANGE)  // the edit itself, not looked up by id: under Wine a lookup asks the server
            m_pSink->FieldEdited(property, m_pPanel->m_edits[property].GetWindowText());
        else if (code == EN_SETFOCUS)
            m_pPanel->ScrollIntoView(property);
    }
    return CDialog::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMovebaleWnd::PreTranslateMessage(MSG* message) {
    const bool key = message->message == WM_KEYDOWN || message->message == WM_KEYUP || message->message == WM_CHAR;
    return key && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE);
}

CEditDialog::CEditDialog(CWnd* parent, FieldSink* sink) : CDialog(IDD_RECORD_PANEL, parent) {
    g_fieldRect = kFirstFieldRect;
    m_pCanvas = std::make_unique<CMovebaleWnd>(this, sink);
}

CEditDialog::~CEditDialog() = default;

const MessageMap* CEditDialog::GetMessageMap() const {
    using Table = MessageTable<CEditDialog>;
    static constexpr MessageEntry kEntries[] = {
        Table::ForMessage<WM_VSCROLL, &CEditDialog::OnVScroll>(),
        Table::ForMessage<WM_MOUSEWHEEL, &CEditDialog::OnMouseWheel>(),
        Table::ForMessage<WM_SIZE, &CEditDialog::OnSize>(),
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

BOOL CEditDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    JoinParentsNavigation(*this);
    m_pCanvas->Create(IDD_RECORD_CANVAS, this);
    JoinParentsNavigation(*m_pCanvas);
    m_pCanvas->ShowWindow(SW_SHOW);
    PutCanvasAtTop();
    // The panel has no control of its own to give the focus to: the main
    // window gives it to its first control when it opens. TRUE had the
    // dialog manager focus the canvas, which activated the main window before
    // it was shown: 35.6 ms of a full group's start-up against 0.0 ms
    // (load average 8; `ratio startup-window`).
    return FALSE;
}

// Each window is made visible with its font: under Wine every separate show
// or redraw of a window is a round trip, and a full group makes 60 of them.
void CEditDialog::AddField(CString name) {
    const int k = m_fieldCount;
    if (k >= MAX_PROPERTIES)
        return;
    const HFONT font = GetFont();
    const auto grown = [this] { return RECT{g_fieldRect.left, g_fieldRect.top, g_fieldRect.right + m_fieldGrowth, g_fieldRect.bottom}; };
    m_labels[k].Create(name, SS_SIMPLE | WS_VISIBLE, grown(), m_pCanvas.get(), IDC_FIELD_LABEL);
    m_labels[k].SetFont(font, FALSE);
    OffsetRect(&g_fieldRect, 0, kFieldRowHeight);
    const DWORD readOnly = m_editable ? 0 : ES_READONLY;
    m_edits[k].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | readOnly, grown(), m_pCanvas.get(),
                      static_cast<UINT>(IDC_FIELD_EDIT_FIRST + k));
    OffsetRect(&g_fieldRect, 0, kFieldRowHeight);
    m_edits[k].SetFont(font, FALSE);
    m_fieldCount = k + 1;
    if (m_frozen == 0) {  // a single field added: shown now
        m_labels[k].InvalidateRect(nullptr);
        m_edits[k].InvalidateRect(nullptr);
    }
}

void CEditDialog::GrowFields(int extra) {
    extra = extra > 0 ? extra : 0;
    if (extra == m_fieldGrowth)
        return;
    m_fieldGrowth = extra;
    const int width = Width(kFirstFieldRect) + extra;
    HDWP positions = ::BeginDeferWindowPos(2 * m_fieldCount);
    for (int i = 0; i < m_fieldCount && positions; ++i)
        for (CWnd* field : {static_cast<CWnd*>(&m_labels[i]), static_cast<CWnd*>(&m_edits[i])})
            if (positions)
                positions = ::DeferWindowPos(positions, *field, nullptr, 0, 0, width, kFieldRowHeight,
                                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (positions)
        ::EndDeferWindowPos(positions);
}

void CEditDialog::Freeze(bool frozen) {
    if (!m_pCanvas->GetSafeHwnd())
        return;
    m_frozen += frozen ? 1 : -1;
    if (frozen && m_frozen == 1) {
        m_pCanvas->SetRedraw(FALSE);
    } else if (!frozen && m_frozen == 0) {
        m_pCanvas->SetRedraw(TRUE);
        ::RedrawWindow(*m_pCanvas, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void CEditDialog::ShowFields(const PropertyDef* properties, int count) {
    if (count > MAX_PROPERTIES)
        count = MAX_PROPERTIES;
    while (m_fieldCount > count) {
        --m_fieldCount;
        m_labels[m_fieldCount].DestroyWindow();
        m_edits[m_fieldCount].DestroyWindow();
    }
    for (int i = 0; i < m_fieldCount; ++i) {
        ShowLabel(i, properties[i].name);
        m_edits[i].SendMessage(EM_EMPTYUNDOBUFFER);  // no undoing into another group's text
    }
    g_fieldRect = kFirstFieldRect;
    OffsetRect(&g_fieldRect, 0, kFieldPitch * m_fieldCount);
    PutCanvasAndScrollAtTop();
    for (int i = m_fieldCount; i < count; ++i)
        AddField(properties[i].name);
}

void CEditDialog::ShowLabel(int i, const char* name) {
    if (i < 0 || i >= m_fieldCount || m_labels[i].GetWindowText() == name)
        return;
    m_labels[i].SetWindowText(name);
    if (m_frozen > 0)
        return;  // the whole canvas is drawn afresh when the freeze ends
    // A simple label draws its new text over the old one without clearing it:
    // the canvas repaints its background there, and the label.
    RECT area;
    m_labels[i].GetWindowRect(&area);
    m_labels[i].ScreenToParent(area);
    m_pCanvas->InvalidateRect(&area, TRUE);
}

void CEditDialog::ShowValue(int i, const char* text) {
    if (i >= 0 && i < m_fieldCount)
        m_edits[i].SetWindowText(text);
}

void CEditDialog::SetEditable(bool editable) {
    m_editable = editable;
    for (int i = 0; i < m_fieldCount; ++i)
        if (((m_edits[i].GetStyle() & ES_READONLY) == 0) != editable)
            m_edits[i].SetReadOnly(!editable);
}

void CEditDialog::ClearFields() {
    for (int i = 0; i < m_fieldCount; ++i) {
        m_labels[i].DestroyWindow();
        m_edits[i].DestroyWindow();
    }
    m_fieldCount = 0;
    g_fieldRect = kFirstFieldRect;
    PutCanvasAndScrollAtTop();
}

void CEditDialog::PutCanvasAndScrollAtTop() {
    if (!GetSafeHwnd())
        return;
    // Under Wine setting a scroll position redraws the bar even when it stays.
    if (GetScrollPos(SB_VERT) != 0)
        SetScrollPos(SB_VERT, 0, TRUE);
    PutCanvasAtTop();
}

void CEditDialog::PutCanvasAtTop() {
    RECT panel;
    GetWindowRect(&panel);
    m_pCanvas->MoveWindow(0, 0, Width(panel), Height(panel), TRUE);
}

// The scroll range stays the 0..100 that a window with a scroll bar starts
// with, whatever the number of pairs: position p stands for p hundredths of
// the distance by which the pairs are taller than the panel.
void CEditDialog::OnVScroll(UINT code, UINT pos, HWND) {
    const int current = GetScrollPos(SB_VERT);
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        SetScrollPos(SB_VERT, current - 1, TRUE);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        SetScrollPos(SB_VERT, current + 1, TRUE);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos(SB_VERT, static_cast<int>(pos), TRUE);
        break;
    default:
        break;
    }
    PlaceCanvas();
    Default();
}

// Every pair fitting now stands from the top; otherwise the scroll position
// stands for the same share of the new, shorter or taller, overhang.
void CEditDialog::OnSize(UINT, int, int) {
    if (!m_pCanvas->GetSafeHwnd())
        return;
    if (ScrollFactor() < 0)
        PutCanvasAtTop();
    else
        PlaceCanvas();
}

float CEditDialog::ScrollFactor() const {
    RECT panel;
    GetWindowRect(&panel);
    // Held in single precision: with 7 pairs the factor is the float just
    // below 0.9, so position 10 gives 8 pixels, not 9.
    return static_cast<float>((g_fieldRect.bottom - Height(panel)) * 0.01);
}

int CEditDialog::OffsetAt(int position) const {
    return static_cast<int>(static_cast<double>(position) * static_cast<double>(ScrollFactor()));
}

void CEditDialog::PlaceCanvas() {
    if (ScrollFactor() < 0)
        return;  // every pair fits inside the panel
    RECT panel;
    GetWindowRect(&panel);
    const int offset = OffsetAt(GetScrollPos(SB_VERT));
    m_pCanvas->MoveWindow(0, -offset, Width(panel), Height(panel) + offset, TRUE);
}

void CEditDialog::ScrollTo(int position) {
    position = position < 0 ? 0 : position > kMaxScroll ? kMaxScroll : position;
    if (position != GetScrollPos(SB_VERT))
        SetScrollPos(SB_VERT, position, TRUE);
    PlaceCanvas();
}

// The view must show the pair whole: its label's top no higher than the
// view's top, its edit's bottom no lower than the view's bottom.
void CEditDialog::ScrollIntoView(int i) {
    if (i < 0 || i >= m_fieldCount || ScrollFactor() <= 0)
        return;
    RECT client;
    GetClientRect(&client);
    const int highest = kFieldPitch * i;                        // the largest offset that shows the label
    const int lowest = kFieldPitch * (i + 1) - Height(client);  // the smallest that shows the edit
    int position = GetScrollPos(SB_VERT);
    while (position < kMaxScroll && OffsetAt(position) < lowest)
        ++position;
    while (position > 0 && OffsetAt(position) > highest)
        --position;
    ScrollTo(position);
}

void CEditDialog::OnMouseWheel(UINT, short delta, POINT) {
    const float factor = ScrollFactor();
    if (factor <= 0)
        return;
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    RECT client;
    GetClientRect(&client);
    // A line of the wheel is a field; "a page per notch" is the panel's height.
    const int pixelsPerNotch = lines == WHEEL_PAGESCROLL ? Height(client) : static_cast<int>(lines) * kFieldPitch;
    m_wheelDelta += delta;
    const int pixels = m_wheelDelta * pixelsPerNotch / WHEEL_DELTA;
    if (pixels == 0)
        return;  // a fine wheel's small steps add up first
    m_wheelDelta -= pixels * WHEEL_DELTA / pixelsPerNotch;
    const int target = OffsetAt(GetScrollPos(SB_VERT)) - pixels;
    int position = static_cast<int>(static_cast<float>(target) / factor + 0.5f);
    if (position == GetScrollPos(SB_VERT))
        position += pixels > 0 ? -1 : 1;  // every notch moves the view
    ScrollTo(position);
}
