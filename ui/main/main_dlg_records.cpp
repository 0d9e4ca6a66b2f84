// The main window's record list and its commands: re-creating the list for a
// load, its texts, showing the selected record in the panel, adding and
// deleting records.
#include "ui/main/main_dlg.h"

#include "core/records.h"
#include "res/resource.h"
#include "ui/dialogs/record_type_dlg.h"
#include "ui/dialogs/find_record_dlg.h"

namespace {

constexpr RECT kRecordListRect = {10, 35, 385, 180};
constexpr char kGroupFullText[] = "В группе уже 5000 записей. Чтобы добавить новую, удалите одну из них.";
constexpr char kGroupNotLoadedText[] =
    "Группа не загружена: её файл не удалось прочитать целиком. Запись не добавлена, файл группы не изменён.";

}  // namespace

RecordViews CMainDlg::Views() noexcept {
    return {m_recordList, *m_panel, m_store.m_properties, m_store.m_propertyCount, m_store.m_records,
            m_store.m_recordCount};
}

// The new list is hidden: whoever re-creates it shows it once it holds what it
// shows. Under Wine a visible list draws its scroll bars and header as each
// appears; a hidden one is drawn once, when shown.
void CMainDlg::RecreateList() {
    const DWORD style = m_recordList.GetStyle();
    const UINT id = static_cast<UINT>(m_recordList.GetDlgCtrlID());
    m_recordList.DestroyWindow();
    m_recordList.Create((style & ~WS_VISIBLE) | WS_BORDER, kRecordListRect, this, id);
    m_recordList.SetExtendedStyle(kListExtendedStyles);
}

void CMainDlg::ShowSelectedRecord() { m_panelRow = Views().ShowMarkedRecord(); }

// Every item takes its texts from the store as the list needs them.
void CMainDlg::OnListGetDispInfo(NMHDR* header, LRESULT* result) {
    auto& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const char* text = RecordText(m_store.m_records, m_store.m_recordCount, m_store.m_propertyCount,
                                      item.iItem, item.iSubItem);
        ::lstrcpynA(item.pszText, text, item.cchTextMax);
    }
    *result = 0;
}

// The list holds no data of its own: it need not report each item it drops.
void CMainDlg::OnListDeleteAllItems(NMHDR*, LRESULT* result) { *result = TRUE; }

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
    // A record added to a group that was not read whole could never be saved.
    if (m_loadIncomplete) {
        MessageBox(kGroupNotLoadedText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_store.m_propertyCount == 0) {
        OnRecordProperties();
        return;
    }
    const int row = AppendRecord(m_store);
    if (row < 0) {
        MessageBox(kGroupFullText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_recordList.InsertItem(row, LPSTR_TEXTCALLBACKA);
    m_recordList.SetSelectionMark(row);
    ShowSelectedRecord();
}

void CMainDlg::OnDeleteRecord() {
    const int mark = m_recordList.GetSelectionMark();
    if (mark < 0 || mark >= m_store.m_recordCount)
        return;
    DeleteRecord(m_store, mark);
    m_recordList.DeleteItem(mark);
    ShowSelectedRecord();
}

// The editor changes the store, the list and the panel itself: nothing to refresh after it.
void CMainDlg::OnRecordProperties() {
    CRecordType editor(this, m_store.m_properties, &m_store.m_propertyCount, &m_recordList, m_store.m_records,
                       m_store.m_recordCount, m_panel->m_labels, m_panel->m_edits, m_panel.get());
    editor.DoModal();
}

// A new find window at every press; it frees itself when it closes, or when
// this window's end takes it away.
void CMainDlg::OnFindRecord() {
    auto* find = new CFindRecord(this, m_store.m_records, &m_store.m_recordCount, &m_store.m_propertyCount,
                                 &m_recordList);
    if (!find->Create(IDD_FIND_RECORD, this)) {
        delete find;  // the window never came to be, so nothing freed the object
        return;
    }
    find->ShowWindow(SW_SHOW);
}
