// The main window's group lifecycle: the group list at start-up and at the
// end, loading and saving the open group, and switching groups.
#include "ui/main/main_dlg.h"

#include "core/group_edits.h"
#include "core/groups.h"
#include "framework/portable/archive.h"
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"
#include "storage/group_list_file.h"
#include "ui/dialogs/edit_group_dlg.h"

namespace {

// Reads the group list file into `list` (the store or a list of names), each
// value as it is read. Returns whether the file was read whole; errors are silent.
template <class List>
bool ReadGroupListFile(List& list) {
    try {
        CFile file;
        if (!file.Open(kGroupListFileName, CFile::modeRead))
            return false;
        CArchive ar(&file, CArchive::load);
        ::ReadGroupList(ar, list);
        ar.Close();
        file.Close();
        return true;
    } catch (const CException&) {
        return false;
    }
}

}  // namespace

// A missing, short or damaged list is no error: the program starts with what
// was read. A list that is there but was not read whole is remembered as read,
// so that it is not written over with fewer groups than it holds.
void CMainDlg::ReadGroupList() {
    if (!ReadGroupListFile(m_store) && FileExists(kGroupListFileName))
        m_unreadGroupList = std::make_unique<GroupListNames>(GroupListOf(m_store));
}

// A list that start-up could not read whole stays as it is while the user has
// not changed the groups; after a change the names never read are kept too.
void CMainDlg::WriteGroupList() {
    if (m_unreadGroupList) {
        if (ListsTheSameGroups(m_store, *m_unreadGroupList))
            return;
        GroupListNames onDisk;
        ReadGroupListFile(onDisk);
        AppendUnseenGroups(m_store, *m_unreadGroupList, onDisk);
    }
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

// The progress bar takes every new position while the codec runs, but paints
// at most once a frame: a full group's hundred positions come faster than a
// screen shows them, and under Wine each paint is a round trip to the display.
void CMainDlg::Serialize(CArchive& ar) {
    m_lastProgress = -1;
    m_progress.SetRedraw(FALSE);
    struct PaintAtTheEnd {
        CMainDlg& dlg;
        ~PaintAtTheEnd() { dlg.PaintProgress(); }
    } paintAtTheEnd{*this};
    SerializeGroup(ar, m_store, *this);
}

// The codec computes a position per cell (150,000 for a full group); the bar
// is sent only the positions that differ from the one it has.
void CMainDlg::SetProgress(int position) {
    if (position == m_lastProgress)
        return;
    m_lastProgress = position;
    m_progress.SetPos(position);
    if (::GetTickCount() - m_progressPainted >= kProgressFrameMs) {
        PaintProgress();
        m_progress.SetRedraw(FALSE);
    }
}

void CMainDlg::PaintProgress() {
    m_progress.SetRedraw(TRUE);
    m_progress.InvalidateRect(nullptr);
    m_progress.UpdateWindow();
    m_progressPainted = ::GetTickCount();
}

int CMainDlg::ColumnWidth(int column) { return m_recordList.GetColumnWidth(column); }

void CMainDlg::LoadGroup(CString name) {
    if (!GroupFileExists(name))
        return;
    RecreateList();
    struct ShowListAtTheEnd {
        CListCtrl& list;
        ~ShowListAtTheEnd() { list.ShowWindow(SW_SHOWNA); }
    } showListAtTheEnd{m_recordList};
    m_panelRow = -1;
    if (m_store.m_groupCount <= 0) {
        m_panel->ClearFields();
        return;
    }

    // The panel keeps its pairs while the file is read, to reuse their windows
    // (Build); a file that fails part-way leaves it empty, as the list.
    CFile file;
    file.Open(name, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    m_loadIncomplete = true;
    try {
        Serialize(ar);
    } catch (...) {
        m_panel->ClearFields();
        // What was read part-way is no group: the store counts nothing, as the
        // emptied list and panel show, so that no view works on columns it lacks.
        m_store.m_propertyCount = 0;
        m_store.m_recordCount = 0;
        throw;
    }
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
    else
        ForgetOpenGroup();
}

void CMainDlg::ForgetOpenGroup() {
    ClearOpenGroup(m_store);
    m_loadIncomplete = false;  // nothing partly loaded is left to protect
    RecreateList();
    m_recordList.ShowWindow(SW_SHOWNA);
    m_panel->ClearFields();
    m_panelRow = -1;
    m_groupCombo.SetCurSel(-1);
}

void CMainDlg::OnDestroy() {
    Default();
    SaveGroup(m_store.m_groups[m_store.m_currentGroup]);
    WriteGroupList();
}

// The group manager changes the group list, the combo box and the open group
// itself: nothing is refreshed afterwards.
void CMainDlg::OnGroups() {
    CEditGroupDlg dialog(this, m_store.m_groups, &m_store.m_groupCount, &m_groupCombo, this);
    dialog.DoModal();
}
