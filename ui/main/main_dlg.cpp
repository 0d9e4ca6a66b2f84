// The main window's start-up and its chrome: the message table, the system
// menu with the About item, the icons, painting while minimised.
#include "ui/main/main_dlg.h"

#include "framework/win32/guard.h"
#include "framework/win32/menu.h"
#include "res/resource.h"
#include "res/settings.h"
#include "ui/controls/link_static.h"
#include "ui/dialogs/find_record_dlg.h"
#include "ui/main/about_dlg.h"

namespace {

// Pixels, not dialog units: MoveWindow takes them unscaled. The panel ends at y = 185 + 135 = 320,
// where the link label begins, so a change of height here has to move kLinkLabelRect too.
constexpr int kPanelX = 10, kPanelY = 185, kPanelWidth = 210, kPanelHeight = 135;
// A second start finds this window by its title: MatchMainWindow in main_app.cpp compares the
// whole text with its own kMainWindowTitle, so the two must stay equal. Its buffer of 16 takes 15
// characters, and a longer title would be cut and never match.
constexpr char kTitle[] = "Tolvek";
constexpr RECT kLinkLabelRect = {10, 320, 600, 600};  // the label fits itself to its text

}  // namespace

// Members are built in the order the header declares them, so the store, the list and the combo
// box exist before m_views. The panel does not yet: m_views may keep the reference it gets here,
// but must not use the panel while it is being constructed.
CMainDlg::CMainDlg(CWnd* parent)
    : CDialog(IDD_MAIN_DIALOG, parent),
      m_views(m_store, m_recordList, m_panel, m_groupCombo),
      m_edits(m_store, m_views),
      m_panel(this, &m_edits) {
    // An icon from LoadIcon is shared and belongs to the system, so nothing here destroys it.
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

// Defined here, where link_static.h is included: the header only declares CLinkStatic, and the
// unique_ptr needs the complete type to delete it.
CMainDlg::~CMainDlg() = default;

const MessageMap* CMainDlg::GetMessageMap() const {
    using Table = MessageTable<CMainDlg>;
    // BN_CLICKED is 0, the code WM_COMMAND also carries for a menu choice, so the same kind of
    // entry serves the buttons and the IDM_ menu items.
    static constexpr MessageEntry kEntries[] = {
        Table::ForMessage<WM_SYSCOMMAND, &CMainDlg::OnSysCommand>(),
        Table::ForMessage<WM_PAINT, &CMainDlg::OnPaint>(),
        Table::ForMessage<WM_QUERYDRAGICON, &CMainDlg::OnQueryDragIcon>(),
        Table::ForMessage<WM_SIZE, &CMainDlg::OnSize>(),
        Table::ForMessage<WM_GETMINMAXINFO, &CMainDlg::OnGetMinMaxInfo>(),
        Table::ForMessage<WM_WINDOWPOSCHANGING, &CMainDlg::OnWindowPosChanging>(),
        Table::ForMessage<kFrameToWindow, &CMainDlg::OnFrameToWindow>(),
        Table::ForMessage<kMaximiseAgain, &CMainDlg::OnMaximiseAgain>(),
        Table::ForCommand<&CMainDlg::OnRecordProperties>(IDC_RECORD_PROPERTIES, BN_CLICKED),
        Table::ForMessage<WM_DESTROY, &CMainDlg::OnDestroy>(),
        Table::ForMessage<WM_QUERYENDSESSION, &CMainDlg::OnQueryEndSession>(),
        Table::ForMessage<WM_ENDSESSION, &CMainDlg::OnEndSession>(),
        Table::ForMessage<WM_TIMER, &CMainDlg::OnTimer>(),
        Table::ForCommand<&CMainDlg::OnAddRecord>(IDC_ADD_RECORD, BN_CLICKED),
        Table::ForNotify<&CMainDlg::OnListClick>(IDC_RECORD_LIST, NM_CLICK),
        Table::ForNotify<&CMainDlg::OnListItemChanged>(IDC_RECORD_LIST, LVN_ITEMCHANGED),
        Table::ForNotify<&CMainDlg::OnListGetDispInfo>(IDC_RECORD_LIST, LVN_GETDISPINFOA),
        Table::ForNotify<&CMainDlg::OnListDeleteAllItems>(IDC_RECORD_LIST, LVN_DELETEALLITEMS),
        Table::ForNotify<&CMainDlg::OnListCustomDraw>(IDC_RECORD_LIST, NM_CUSTOMDRAW),
        Table::ForNotify<&CMainDlg::OnListColumnClick>(IDC_RECORD_LIST, LVN_COLUMNCLICK),
        Table::ForMessage<kFollowList, &CMainDlg::OnFollowList>(),
        Table::ForMessage<WM_CONTEXTMENU, &CMainDlg::OnContextMenu>(),
        Table::ForCommand<&CMainDlg::OnDeleteRecord>(IDC_DELETE_RECORD, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnUndo>(IDM_UNDO, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnRedo>(IDM_REDO, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnFindRecord>(IDC_FIND_RECORD, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnAbout>(IDC_ABOUT, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnGroupSelEndOk>(IDC_GROUP_COMBO, CBN_SELENDOK),
        Table::ForCommand<&CMainDlg::OnGroups>(IDC_GROUPS, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnOpenFilter>(IDM_FILTER, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnFilterChanged>(IDC_FILTER_TEXT, EN_CHANGE),
        Table::ForCommand<&CMainDlg::OnCloseFilter>(IDC_FILTER_CLOSE, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnCopyRecord>(IDM_COPY_RECORD, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnCopyShownRecords>(IDM_COPY_SHOWN, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnPasteRecords>(IDM_PASTE_RECORDS, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnExportGroup>(IDM_EXPORT_GROUP, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnImportFile>(IDM_IMPORT_FILE, BN_CLICKED),
        Table::ForCommand<&CMainDlg::OnPrintPage>(IDM_PRINT_PAGE, BN_CLICKED),
        Table::ForMessage<WM_DROPFILES, &CMainDlg::OnDropFiles>(),
    };
    // Both tables are static because the caller gets a pointer to them. The base's map is asked
    // for by its qualified name: a plain virtual call would come back into this function.
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

// Only the controls of the template are tied here. The panel and the link label are made in
// OnInitDialog.
void CMainDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_RECORD_LIST, m_recordList);
    DDX_Control(pDX, IDC_LOAD_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_GROUP_COMBO, m_groupCombo);
}

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    char aboutText[256];
    // LoadString gives 0 when the string is missing; the system menu then stays as it was, without
    // a separator that leads to nothing.
    if (::LoadStringA(::GetModuleHandleA(nullptr), IDS_ABOUTBOX, aboutText, sizeof aboutText) > 0) {
        // FALSE asks for this window's own copy of the system menu, the one that may be changed.
        if (const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE)) {
            CMenu menu(systemMenu);
            menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CaptureTemplateLayout();

    m_edits.JournalTo(&m_journal, this);
    ReadGroupListAtStartUp();
    // The panel must exist before the group is loaded below, since a load rebuilds the list and
    // the panel.
    m_panel.Create(IDD_RECORD_PANEL, this);
    // In the tab order the panel's fields come right after the list.
    ::SetWindowPos(m_panel, m_recordList, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_panel.ShowWindow(SW_SHOW);
    // A RECT holds edges where MoveWindow takes a size: 210 by 135 at (10, 185) becomes {10, 185,
    // 220, 320}.
    m_panelBase = {kPanelX, kPanelY, kPanelX + kPanelWidth, kPanelY + kPanelHeight};
    m_panel.MoveWindow(kPanelX, kPanelY, kPanelWidth, kPanelHeight, TRUE);
    // A group that fails to load is reported, and start-up goes on, so that
    // the other groups stay within reach.
    // Which groups have a file of their own is asked once, for all of them.
    std::vector<bool> ownFiles;
    const std::vector<int> shared = SharedFiles(m_store.Groups(), &ownFiles);
    // The index may be negative or past the end of the list, so both bounds are tested before
    // ownFiles is read. With three groups, an index of 3 or -1 is passed on as a group without a
    // file of its own.
    const int open = m_store.m_currentGroup;
    RunGuarded(m_hWnd, [&] {
        LoadGroupKnowing(open, open >= 0 && open < static_cast<int>(ownFiles.size()) && ownFiles[open]);
    });

    m_recordList.SetExtendedStyle(kListExtendedStyles);
    SetWindowText(kTitle);
    m_views.ShowGroups();
    CreateLinkLabel();
    ::DragAcceptFiles(m_hWnd, TRUE);  // a file dropped on the window is imported
    RestorePlace();
    // Left to the end, so that its messages come when the window is already filled and in its
    // place.
    ReportStartUpFindings(shared);
    return TRUE;
}

void CMainDlg::CreateLinkLabel() {
    m_linkLabel = std::make_unique<CLinkStatic>();
    m_linkLabel->Create(kMakerWebAddress, 0, kLinkLabelRect, this, IDC_LINK_LABEL);
    m_linkLabel->ShowWindow(SW_SHOW);
    // One move at once: the label takes its underlined font before the first paint.
    m_linkLabel->SendMessage(WM_MOUSEMOVE, 0, 0);
    m_linkLabel->SetLinkAddress(kMakerWebAddress);
}

// The system destroys child windows before the parent's last message, so the label's window is
// gone when its object is freed. If the label was never made, the reset does nothing.
void CMainDlg::PostNcDestroy() { m_linkLabel.reset(); }

// Sees messages before they reach the focused control; TRUE means taken, and the control never
// gets them. A shortcut acts on WM_KEYDOWN alone, but whatever else its test matches is swallowed
// too. A key held down repeats WM_KEYDOWN, so holding Ctrl+Z goes on undoing.
BOOL CMainDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_F3) {
        OnFindAgain();
        return TRUE;
    }
    if (CFindRecord::IsCtrlF(*message)) {
        if (message->message == WM_KEYDOWN)
            OnFindWindow();
        return TRUE;
    }
    // In the panel's fields too: the field never undoes on its own.
    if (m_ctrlZ.Is(*message)) {
        // GetKeyState tells how Shift stood when this message was queued, not how it stands now;
        // the high bit means held down.
        if (message->message == WM_KEYDOWN && (::GetKeyState(VK_SHIFT) & 0x8000))
            OnRedo();  // Ctrl+Shift+Z
        else if (message->message == WM_KEYDOWN)
            OnUndo();
        return TRUE;
    }
    if (m_ctrlY.Is(*message)) {
        if (message->message == WM_KEYDOWN)
            OnRedo();
        return TRUE;
    }
    if (m_ctrlE.Is(*message)) {
        if (message->message == WM_KEYDOWN)
            OnOpenFilter();
        return TRUE;
    }
    if (FilterBoxKey(*message) || ListDataKey(*message))
        return TRUE;
    // The menu key opens the list's menu when it is let go, as the system
    // does for the windows it knows (this Wine does not): taken here, the
    // system never opens a second one.
    if (message->wParam == VK_APPS && message->hwnd == m_recordList.GetSafeHwnd() &&
        (message->message == WM_KEYDOWN || message->message == WM_KEYUP)) {
        // (-1, -1) is what WM_CONTEXTMENU itself carries when a key asked for the menu, so
        // OnContextMenu can tell it from a mouse click.
        if (message->message == WM_KEYUP)
            OnContextMenu(m_recordList, {-1, -1});
        return TRUE;
    }
    if (message->message == WM_MOUSEWHEEL && m_panel.GetSafeHwnd()) {
        RECT panel;
        m_panel.GetWindowRect(&panel);
        // The wheel's place is in screen pixels, like GetWindowRect's, and is signed: on a monitor
        // left of the main one, a low word of 0xFFF6 means -10. Without the cast to short it would
        // read as 65526 and miss the panel.
        const POINT at = {static_cast<short>(LOWORD(message->lParam)), static_cast<short>(HIWORD(message->lParam))};
        if (::PtInRect(&panel, at)) {
            m_panel.SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(message);
}

// The system uses the low four bits of the id for itself: a move by the title bar can come as
// 0xF012 and means 0xF010. The mask clears them, so IDM_ABOUTBOX must have those bits zero. Every
// command but About has to reach Default, or the window could not be moved, sized or closed from
// its frame.
void CMainDlg::OnSysCommand(UINT id, LPARAM) {
    m_keepMaximised = false;
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        OnAbout();
    else
        Default();
}

void CMainDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

// The window paints itself only while minimised. The test comes before CPaintDC is made, because
// its BeginPaint validates the window and would leave Default nothing to paint.
void CMainDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client;
    GetClientRect(&client);
    // The 1 added rounds an odd gap up: a client 37 wide with an icon of 32 gives (5 + 1) / 2 = 3,
    // and one of 36 gives 5 / 2 = 2.
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMainDlg::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(m_hIcon); }
