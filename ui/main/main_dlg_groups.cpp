// The main window's group lifecycle: the group list at start-up and at the
// end, loading and saving the open group, and switching groups.
#include "ui/main/main_dlg.h"

#include "core/groups.h"
#include "framework/archive.h"
#include "framework/exceptions.h"
#include "framework/file.h"
#include "storage/group_list_file.h"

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

void CMainDlg::Serialize(CArchive& ar) {
    m_lastProgress = -1;
    SerializeGroup(ar, m_store, *this);
}

// The codec computes a position per cell (150,000 for a full group); the bar
// is sent only the positions that differ from the one it shows.
void CMainDlg::SetProgress(int position) {
    if (position == m_lastProgress)
        return;
    m_lastProgress = position;
    m_progress.SetPos(position);
}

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
    m_panelRow = Views().Build(m_store.m_columnWidths);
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

// The group manager opens here; it is not part of the program yet.
void CMainDlg::OnGroups() {}
