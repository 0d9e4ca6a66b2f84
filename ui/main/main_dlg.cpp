#include "ui/main/main_dlg.h"

#include "core/groups.h"
#include "core/records.h"
#include "framework/archive.h"
#include "framework/exceptions.h"
#include "framework/file.h"
#include "res/resource.h"
#include "storage/group_list_file.h"
#include "ui/main/about_dlg.h"

namespace {

constexpr RECT kRecordListRect = {10, 35, 385, 180};
constexpr int kPanelX = 10, kPanelY = 185, kPanelWidth = 210, kPanelHeight = 135;
constexpr int kNewColumnWidth = 150;
constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
constexpr char kTitle[] = "Tolvek";
// Posted to the main window to bring the panel to the list's selection mark.
constexpr UINT kFollowSelectionMark = WM_APP + 1;
constexpr char kGroupFullText[] = "В группе уже 5000 записей. Чтобы добавить новую, удалите одну из них.";

}  // namespace

CMainDlg::CMainDlg(CWnd* parent)
    : CDialog(IDD_MAIN_DIALOG, parent),
      m_panel(std::make_unique<CEditDialog>(this, &m_recordList, m_store.m_records)) {
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

CMainDlg::~CMainDlg() = default;

const MessageMap* CMainDlg::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnMessage<WM_SYSCOMMAND, &CMainDlg::OnSysCommand>(),
        OnMessage<WM_PAINT, &CMainDlg::OnPaint>(),
        OnMessage<WM_QUERYDRAGICON, &CMainDlg::OnQueryDragIcon>(),
        OnCommand<&CMainDlg::OnRecordProperties>(IDC_RECORD_PROPERTIES, BN_CLICKED),
        OnMessage<WM_DESTROY, &CMainDlg::OnDestroy>(),
        OnCommand<&CMainDlg::OnAddRecord>(IDC_ADD_RECORD, BN_CLICKED),
        OnNotify<&CMainDlg::OnListClick>(IDC_RECORD_LIST, NM_CLICK),
        OnNotify<&CMainDlg::OnListItemChanged>(IDC_RECORD_LIST, LVN_ITEMCHANGED),
        OnMessage<kFollowSelectionMark, &CMainDlg::OnFollowSelectionMark>(),
        OnCommand<&CMainDlg::OnDeleteRecord>(IDC_DELETE_RECORD, BN_CLICKED),
        OnCommand<&CMainDlg::OnAbout>(IDC_ABOUT, BN_CLICKED),
        OnCommand<&CMainDlg::OnGroupSelEndOk>(IDC_GROUP_COMBO, CBN_SELENDOK),
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

void CMainDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_RECORD_LIST, m_recordList);
    DDX_Control(pDX, IDC_LOAD_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_GROUP_COMBO, m_groupCombo);
}

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    char aboutText[256];
    if (::LoadStringA(::GetModuleHandleA(nullptr), IDS_ABOUTBOX, aboutText, sizeof aboutText) > 0) {
        if (const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE)) {
            CMenu menu(systemMenu);
            menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    ReadGroupList();
    m_panel->Create(IDD_RECORD_PANEL, this);
    m_panel->ShowWindow(SW_SHOW);
    m_panel->MoveWindow(kPanelX, kPanelY, kPanelWidth, kPanelHeight, TRUE);
    LoadGroup(m_store.m_groups[m_store.m_currentGroup]);

    m_recordList.SetExtendedStyle(kListExtendedStyles);
    SetWindowText(kTitle);
    FillGroupCombo();
    return TRUE;
}

// A missing, short or damaged list is no error: the program starts with what
// was read, and writes the list anew when it closes.
void CMainDlg::ReadGroupList() {
    try {
        CFile file;
        file.Open(kGroupListFileName, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ::ReadGroupList(ar, m_store);
        ar.Close();
        file.Close();
    } catch (const CException&) {
    }
}

void CMainDlg::WriteGroupList() {
    CFile file;
    file.Open(kGroupListFileName, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ::WriteGroupList(ar, m_store);
    ar.Close();
    file.Close();
}

void CMainDlg::FillGroupCombo() {
    m_groupCombo.ResetContent();
    for (int i = 0; i < m_store.m_groupCount; ++i)
        m_groupCombo.AddString(m_store.m_groups[i]);
    m_groupCombo.SetCurSel(m_store.m_currentGroup);
}

void CMainDlg::Serialize(CArchive& ar) { SerializeGroup(ar, m_store, *this); }

void CMainDlg::SetProgress(int position) { m_progress.SetPos(position); }

int CMainDlg::ColumnWidth(int column) { return m_recordList.GetColumnWidth(column); }

void CMainDlg::LoadGroup(CString name) {
    if (!GroupFileExists(name))
        return;
    RecreateList();
    m_panel->ClearFields();
    m_panelRow = -1;
    if (m_store.m_groupCount <= 0)
        return;

    CFile file;
    file.Open(name, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    m_loadIncomplete = true;
    Serialize(ar);
    m_loadIncomplete = false;

    const int properties = m_store.m_propertyCount;
    const int records = m_store.m_recordCount;
    for (int i = 0; i < properties; ++i) {
        m_panel->AddField(m_store.m_properties[i].name);
        m_recordList.InsertColumn(i, m_store.m_properties[i].name, LVCFMT_LEFT, kNewColumnWidth);
    }
    // A full group is 150,000 cells: the list draws once, when they are all in.
    m_recordList.SetRedraw(FALSE);
    m_recordList.SetItemCount(records);
    for (int r = 0; r < records; ++r) {
        m_recordList.InsertItem(r, "");
        for (int j = 0; j < properties; ++j)
            m_recordList.SetItemText(r, j, m_store.m_records[r][j]);
    }
    ShowSelectedRecord();
    for (int i = 0; i < properties; ++i)
        m_recordList.SetColumnWidth(i, static_cast<uint16_t>(m_store.m_columnWidths[i]));
    m_recordList.SetRedraw(TRUE);
    m_recordList.InvalidateRect(nullptr);
    ar.Close();
    file.Close();
}

void CMainDlg::SaveGroup(CString name) {
    if (m_loadIncomplete || !GroupFileExists(name))
        return;
    CFile file;
    file.Open(name, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    ar.Close();
    file.Close();
}

void CMainDlg::OnGroupSelEndOk() {
    const int sel = m_groupCombo.GetCurSel();
    if (sel < 0 || sel >= MAX_GROUPS)
        return;  // nothing chosen
    try {
        SaveGroup(m_store.m_groups[m_store.m_currentGroup]);
    } catch (...) {
        m_groupCombo.SetCurSel(m_store.m_currentGroup);  // the open group stays open
        throw;
    }
    if (GroupFileExists(m_store.m_groups[sel])) {
        // The chosen group is the open one from here on, also if its file
        // fails to load part-way (then it is not saved until a load succeeds).
        m_store.m_currentGroup = sel;
        m_groupCombo.SetCurSel(sel);
        LoadGroup(m_store.m_groups[sel]);
        return;
    }
    // Its file has gone: drop it from the list, and open the first group left.
    m_groupCombo.DeleteString(sel);
    RemoveGroupName(m_store, sel);
    const int open = m_store.m_groupCount > 0 ? 0 : sel;
    m_store.m_currentGroup = open;
    m_groupCombo.SetCurSel(open);
    if (m_store.m_groupCount > 0)
        LoadGroup(m_store.m_groups[0]);
}

void CMainDlg::OnDestroy() {
    Default();
    SaveGroup(m_store.m_groups[m_store.m_currentGroup]);
    WriteGroupList();
}

void CMainDlg::RecreateList() {
    const DWORD style = m_recordList.GetStyle();
    const UINT id = static_cast<UINT>(m_recordList.GetDlgCtrlID());
    m_recordList.DestroyWindow();
    m_recordList.Create(style | WS_BORDER, kRecordListRect, this, id);
    m_recordList.SetExtendedStyle(kListExtendedStyles);
}

void CMainDlg::ShowSelectedRecord() {
    const int mark = m_recordList.GetSelectionMark();
    const int row = mark < 0 ? 0 : mark;
    const bool hasRecord = row < m_store.m_recordCount;
    m_panelRow = hasRecord ? row : -1;
    for (int i = 0; i < m_store.m_propertyCount && i < m_panel->m_fieldCount; ++i)
        m_panel->m_edits[i].SetWindowText(hasRecord ? m_store.m_records[row][i].GetString() : "");
}

void CMainDlg::OnListClick(NMHDR*, LRESULT* result) {
    ShowSelectedRecord();
    *result = 0;
}

// The selection mark also moves by keyboard: the panel follows it. A key moves
// the mark only after the list has reported the new item states, so the mark
// is looked at again once the list is done with the key.
void CMainDlg::OnListItemChanged(NMHDR* header, LRESULT*) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uChanged & LVIF_STATE) != 0 && !m_followPosted)
        m_followPosted = ::PostMessageA(m_hWnd, kFollowSelectionMark, 0, 0) != FALSE;
}

void CMainDlg::OnFollowSelectionMark() {
    m_followPosted = false;
    const int mark = m_recordList.GetSelectionMark();
    if ((mark < 0 ? 0 : mark) != m_panelRow)
        ShowSelectedRecord();
}

void CMainDlg::OnAddRecord() {
    if (m_store.m_propertyCount == 0) {
        OnRecordProperties();
        return;
    }
    const int row = AppendRecord(m_store);
    if (row < 0) {
        MessageBox(kGroupFullText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_recordList.InsertItem(row, kNewRecordText);
    m_recordList.SetSelectionMark(row);
    ShowSelectedRecord();
}

void CMainDlg::OnDeleteRecord() {
    const int mark = m_recordList.GetSelectionMark();
    if (mark < 0 || mark >= m_store.m_recordCount)
        return;
    m_recordList.DeleteItem(mark);
    DeleteRecord(m_store, mark);
    ShowSelectedRecord();
}

// The property editor opens here; it is not part of the program yet.
void CMainDlg::OnRecordProperties() {}

void CMainDlg::OnSysCommand(UINT id, LPARAM) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        OnAbout();
    else
        Default();
}

void CMainDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

void CMainDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client;
    GetClientRect(&client);
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMainDlg::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(m_hIcon); }
