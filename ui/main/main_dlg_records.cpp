// The main window's record list and its commands: re-creating the list for a
// load, its texts, following the highlight, adding and deleting records.
#include "ui/main/main_dlg.h"

#include "core/changes.h"
#include "res/resource.h"
#include "ui/dialogs/record_type_dlg.h"
#include "ui/dialogs/find_record_dlg.h"

namespace {

constexpr RECT kRecordListRect = {10, 35, 385, 180};
constexpr char kGroupFullText[] = "В группе уже 5000 записей. Чтобы добавить новую, удалите одну из них.";
constexpr char kNoRecordChosenText[] = "Запись не выбрана. Выберите в списке запись, которую нужно удалить.";

}  // namespace

// The new list is hidden: whoever re-creates it shows it once it holds what it
// shows. Under Wine a visible list draws its scroll bars and header as each
// appears; a hidden one is drawn once, when shown. It takes the old list's
// place in the tab order.
void CMainDlg::RecreateList() {
    const DWORD style = m_recordList.GetStyle();
    const UINT id = static_cast<UINT>(m_recordList.GetDlgCtrlID());
    const HWND before = ::GetWindow(m_recordList, GW_HWNDPREV);
    m_recordList.DestroyWindow();
    m_listBase = kRecordListRect;
    m_recordList.Create((style & ~WS_VISIBLE) | WS_BORDER, ListRect(), this, id);
    ::SetWindowPos(m_recordList, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_recordList.SetExtendedStyle(kListExtendedStyles);
}

// Every item takes its texts from the store as the list needs them.
void CMainDlg::OnListGetDispInfo(NMHDR* header, LRESULT* result) {
    auto& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        ::lstrcpynA(item.pszText, m_views.ItemText(item.iItem, item.iSubItem), item.cchTextMax);
    *result = 0;
}

// The list holds no data of its own: it need not report each item it drops.
void CMainDlg::OnListDeleteAllItems(NMHDR*, LRESULT* result) { *result = TRUE; }

// The current record's row keeps the focused highlight's colours while the
// keyboard is elsewhere (in the panel, typing into that very record): the
// list's own colours for a row without the focus are near-white on white.
void CMainDlg::OnListCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (::GetFocus() == m_recordList.GetSafeHwnd())
        return;  // the list's own highlight is the one wanted
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw->nmcd.uItemState & CDIS_SELECTED)) {
        draw->nmcd.uItemState &= ~CDIS_SELECTED;  // else the list puts its own colours back
        draw->clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        draw->clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
    }
}

void CMainDlg::OnListColumnClick(NMHDR* header, LRESULT* result) {
    m_views.SortBy(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
    *result = 0;
}

void CMainDlg::OnListClick(NMHDR*, LRESULT* result) {
    m_views.FollowList();
    *result = 0;
}

// The highlight also moves by keyboard. A key moves it only after the list has
// reported the new item states, so the list is looked at again once it is
// done with the key.
void CMainDlg::OnListItemChanged(NMHDR* header, LRESULT*) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uChanged & LVIF_STATE) != 0 && !m_followPosted)
        m_followPosted = ::PostMessageA(m_hWnd, kFollowList, 0, 0) != FALSE;
}

void CMainDlg::OnFollowList() {
    m_followPosted = false;
    m_views.FollowList();
}

// Work that could never be saved is refused before it is typed: with no
// group open, the open group not read whole, or its file gone.
void CMainDlg::OnAddRecord() {
    if (const char* why = WhyNoWorkIsKept()) {
        ShowWhetherWorkIsKept();
        MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_store.m_propertyCount == 0) {
        OnRecordProperties();
        return;
    }
    if (!m_edits.Make(NewRecord(m_store.Table())))
        MessageBox(kGroupFullText, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CMainDlg::OnDeleteRecord() {
    if (!m_edits.Make(Change::DeleteRecords(m_views.CurrentRecord())))
        MessageBox(kNoRecordChosenText, nullptr, MB_OK | MB_ICONINFORMATION);
}

void CMainDlg::OnUndo() { m_edits.Undo(); }

void CMainDlg::OnRedo() { m_edits.Redo(); }

// The editor changes the store, the list and the panel itself: nothing to refresh after it.
void CMainDlg::OnRecordProperties() {
    if (const char* why = WhyNoWorkIsKept()) {
        ShowWhetherWorkIsKept();
        MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CRecordType editor(this, m_store.Table(), m_edits);
    editor.DoModal();
}

// A new find window at every press; it frees itself when it closes, or when
// this window's end takes it away.
void CMainDlg::OnFindRecord() {
    auto* find = new CFindRecord(this, m_store.Table(), m_views);
    if (!find->Create(IDD_FIND_RECORD, this)) {
        delete find;  // the window never came to be, so nothing freed the object
        return;
    }
    find->ShowWindow(SW_SHOW);
}

void CMainDlg::OnFindWindow() {
    if (CFindRecord* open = CFindRecord::LastOpen())
        open->BringForward();
    else
        OnFindRecord();
}

void CMainDlg::OnFindAgain() {
    if (!CFindRecord::FindAgain(*this, m_store.Table(), m_views))
        OnFindWindow();  // nothing to repeat yet: the find window asks what to find
}
