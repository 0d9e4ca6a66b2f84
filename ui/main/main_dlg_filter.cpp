// The filter of the record list: a row above the list, opened by Ctrl+E or
// the list's menu. As the text is typed, the list shows only the records with
// a value that holds it (RecordViews::FilterBy), and the row says how many of
// how many. Escape in its box clears the text, then closes the row; it never
// closes the main window. Enter in the box hands the keyboard to the list. A
// load of another group closes the row.
#include "ui/main/main_dlg.h"

#include "res/resource.h"

// The row opens over the list's top; a second Ctrl+E gives its box the keyboard again.
void CMainDlg::OnOpenFilter() {
    const bool wasOpen = m_filterBar.IsOpen();
    m_filterBar.Open(*this, ::GetWindow(m_recordList, GW_HWNDPREV));
    if (wasOpen)
        return;
    m_views.ShowCountIn(&m_filterBar.Count());
    LayOut();
}

void CMainDlg::OnFilterChanged() {
    if (m_filterBar.IsOpen())
        m_views.FilterBy(m_filterBar.Text());
}

void CMainDlg::OnCloseFilter() { CloseFilter(); }

BOOL CMainDlg::FilterBoxKey(const MSG& message) {
    if (!m_filterBar.IsBox(message.hwnd) || message.message != WM_KEYDOWN ||
        (message.wParam != VK_ESCAPE && message.wParam != VK_RETURN))
        return FALSE;
    if (message.wParam == VK_RETURN)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_recordList.GetSafeHwnd()), TRUE);
    else if (m_filterBar.Text().GetLength() > 0)
        m_filterBar.Clear();  // every record shown again (EN_CHANGE)
    else
        CloseFilter();
    return TRUE;
}

void CMainDlg::CloseFilter() {
    if (!m_filterBar.IsOpen())
        return;
    const bool hadKeyboard = m_filterBar.HasKeyboard();
    m_views.FilterBy("");
    m_views.ShowCountIn(nullptr);
    m_filterBar.Close();
    LayOut();
    if (hadKeyboard)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_recordList.GetSafeHwnd()), TRUE);
}

void CMainDlg::CloseFilterForLoad() {
    if (!m_filterBar.IsOpen())
        return;
    if (m_filterBar.HasKeyboard())  // the list it would go to is about to be made anew
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_groupCombo.GetSafeHwnd()), TRUE);
    m_views.ShowCountIn(nullptr);
    m_filterBar.Close();
    m_filterBar.Clear();  // the view is not filtered any more: nothing to show again
}
