#include "ui/records/record_panel.h"

#include "res/resource.h"

RECT g_fieldRect;

namespace {

constexpr RECT kFirstFieldRect = {5, 0, 180, 15};
constexpr int kFieldRowHeight = 15;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

int PanelRecord(const CListCtrl& list) {
    const int mark = list.GetSelectionMark();
    const int row = mark < 0 ? 0 : mark;
    return row < list.GetItemCount() ? row : -1;
}

CMovebaleWnd::CMovebaleWnd(CEditDialog* panel, CListCtrl* recordList, RecordRow* records)
    : CDialog(IDD_RECORD_CANVAS, panel), m_pPanel(panel), m_pRecordList(recordList), m_pRecords(records) {}

BOOL CMovebaleWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (id >= IDC_FIELD_EDIT_FIRST && id <= IDC_FIELD_EDIT_LAST && code == EN_CHANGE) {
        // The edit itself, not looked up by id: under Wine a lookup asks the server.
        const int property = static_cast<int>(id) - IDC_FIELD_EDIT_FIRST;
        const CString text = m_pPanel->m_edits[property].GetWindowText();
        const int row = PanelRecord(*m_pRecordList);
        // A text the record holds already (a record being shown) needs no redraw.
        if (row >= 0 && row < MAX_RECORDS && !(m_pRecords[row][property] == text)) {
            m_pRecords[row][property] = text;
            m_pRecordList->RedrawItems(row, row);  // the list takes its texts from the store
        }
    }
    return CDialog::OnCmdMsg(id, code, extra, handlerInfo);
}

CEditDialog::CEditDialog(CWnd* parent, CListCtrl* recordList, RecordRow* records)
    : CDialog(IDD_RECORD_PANEL, parent) {
    g_fieldRect = kFirstFieldRect;
    m_pCanvas = std::make_unique<CMovebaleWnd>(this, recordList, records);
}

CEditDialog::~CEditDialog() = default;

const MessageMap* CEditDialog::GetMessageMap() const {
    using Table = MessageTable<CEditDialog>;
    static constexpr MessageEntry kEntries[] = {
        Table::ForMessage<WM_VSCROLL, &CEditDialog::OnVScroll>(),
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

BOOL CEditDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pCanvas->Create(IDD_RECORD_CANVAS, this);
    m_pCanvas->ShowWindow(SW_SHOW);
    PutCanvasAtTop();
    return TRUE;
}

void CEditDialog::AddField(CString name) {
    const int k = m_fieldCount;
    if (k >= MAX_PROPERTIES)
        return;
    const HFONT font = GetFont();
    m_labels[k].Create(name, SS_SIMPLE, g_fieldRect, m_pCanvas.get(), IDC_FIELD_LABEL);
    m_labels[k].ShowWindow(SW_SHOW);
    m_labels[k].SetFont(font, TRUE);
    OffsetRect(&g_fieldRect, 0, kFieldRowHeight);
    const DWORD readOnly = m_pCanvas->HasRecord() ? 0 : ES_READONLY;
    m_edits[k].Create(WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | readOnly, g_fieldRect, m_pCanvas.get(),
                      static_cast<UINT>(IDC_FIELD_EDIT_FIRST + k));
    OffsetRect(&g_fieldRect, 0, kFieldRowHeight);
    m_edits[k].SetFont(font, TRUE);
    m_edits[k].ShowWindow(SW_SHOW);
    m_fieldCount = k + 1;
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
        if (!(m_labels[i].GetWindowText() == properties[i].name)) {
            m_labels[i].SetWindowText(properties[i].name);
            // A simple label draws its new text over the old one without
            // clearing it: the canvas repaints its background there, and the label.
            RECT area;
            m_labels[i].GetWindowRect(&area);
            m_labels[i].ScreenToParent(area);
            m_pCanvas->InvalidateRect(&area, TRUE);
        }
        m_edits[i].SendMessage(EM_EMPTYUNDOBUFFER);  // no undoing into another group's text
    }
    g_fieldRect = kFirstFieldRect;
    OffsetRect(&g_fieldRect, 0, 2 * kFieldRowHeight * m_fieldCount);
    PutCanvasAndScrollAtTop();
    for (int i = m_fieldCount; i < count; ++i)
        AddField(properties[i].name);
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

void CEditDialog::PlaceCanvas() {
    RECT panel;
    GetWindowRect(&panel);
    const int w = Width(panel);
    const int h = Height(panel);
    // Pixels per scroll unit, held in single precision: with 7 pairs the factor
    // is the float just below 0.9, so position 10 gives 8 pixels, not 9.
    const float factor = static_cast<float>((g_fieldRect.bottom - h) * 0.01);
    if (factor < 0)
        return;  // every pair fits inside the panel
    const int offset = static_cast<int>(static_cast<double>(GetScrollPos(SB_VERT)) * static_cast<double>(factor));
    m_pCanvas->MoveWindow(0, -offset, w, h + offset, TRUE);
}
