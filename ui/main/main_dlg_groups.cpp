// The main window's group lifecycle: the group list at start-up and at the
// end, loading and saving the open group, and switching groups.
#include "ui/main/main_dlg.h"

#include "core/groups.h"
#include "framework/portable/archive.h"
#include "framework/portable/file.h"
#include "storage/group_files.h"

// A missing, short or damaged list is no error: the program starts with what
// was read. A list that is there but was not read whole is remembered as read,
// so that it is not written over with fewer groups than it holds.
void CMainDlg::ReadGroupList() {
    if (!ReadGroupListFile(m_store.Groups(), m_store.m_currentGroup) && FileExists(kGroupListFileName))
        m_unreadGroupList =
            std::make_unique<GroupListNames>(CopyOfGroupList(m_store.Groups(), m_store.m_currentGroup));
}

// A list that start-up could not read whole stays as it is while the user has
// not changed the groups; after a change the names never read are kept too.
void CMainDlg::WriteGroupList() {
    if (m_unreadGroupList) {
        if (SameGroups(m_store.Groups(), m_unreadGroupList->Groups()))
            return;
        GroupListNames onDisk;
        ReadGroupListFile(onDisk.Groups(), onDisk.current);
        AppendUnseenGroups(m_store.Groups(), m_unreadGroupList->Groups(), onDisk.Groups());
    }
    WriteGroupListFile(m_store.Groups(), m_store.m_currentGroup);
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
    if (m_store.m_groupCount <= 0) {
        m_views.ShowNoGroup();
        return;
    }

    // The panel keeps its pairs while the file is read, to reuse their windows
    // (ShowGroup); a file that fails part-way leaves it empty, as the list.
    m_loadIncomplete = true;
    m_views.SetWritable(false);
    try {
        WithArchive(name, CArchive::load, [this](CArchive& ar) { Serialize(ar); });
    } catch (...) {
        // What was read part-way is no group: the store counts nothing, as the
        // emptied list and panel show, so that no view works on columns it lacks.
        m_store.m_propertyCount = 0;
        m_store.m_recordCount = 0;
        m_views.ShowNoGroup();
        throw;
    }
    m_loadIncomplete = false;
    m_views.SetWritable(true);
    m_views.ShowGroup(m_store.m_columnWidths);
}

void CMainDlg::SaveGroup(CString name) {
    if (m_loadIncomplete || !GroupFileExists(name))
        return;
    WithArchive(name, CArchive::store, [this](CArchive& ar) { Serialize(ar); });
}

void CMainDlg::OnGroupSelEndOk() {
    const int sel = m_groupCombo.GetCurSel();
    if (sel < 0 || sel >= MAX_GROUPS)
        return;  // nothing chosen
    try {
        SaveGroup(m_store.m_groups[m_store.m_currentGroup]);
    } catch (...) {
        m_views.ShowGroups();  // the open group stays open
        throw;
    }
    if (GroupFileExists(m_store.m_groups[sel])) {
        // The chosen group is the open one from here on, also if its file
        // fails to load part-way (then it is not saved until a load succeeds).
        m_store.m_currentGroup = sel;
        m_views.ShowGroups();
        LoadGroup(m_store.m_groups[sel]);
        return;
    }
    // Its file has gone: drop it from the list, and open the first group left.
    RemoveGroupName(m_store.Groups(), sel);
    m_store.m_currentGroup = m_store.m_groupCount > 0 ? 0 : sel;
    m_views.ShowGroups();
    if (m_store.m_groupCount > 0)
        LoadGroup(m_store.m_groups[0]);
    else
        NoGroupLeft();
}

void CMainDlg::OpenGroup(int index) {
    m_groupCombo.SetCurSel(index);
    OnGroupSelEndOk();
}

void CMainDlg::GroupsChanged() { m_views.ShowGroups(); }

// No group is left: the store holds nothing, the list and the panel show
// nothing, and the next first group starts empty and is saved.
void CMainDlg::NoGroupLeft() {
    ClearOpenGroup(m_store);
    m_loadIncomplete = false;  // nothing partly loaded is left to protect
    RecreateList();
    m_recordList.ShowWindow(SW_SHOWNA);
    m_views.ShowNoGroup();
    m_views.ShowGroups();
}

void CMainDlg::OnDestroy() {
    Default();
    SaveGroup(m_store.m_groups[m_store.m_currentGroup]);
    WriteGroupList();
}

// The group manager changes the group list and the open group through this
// window (GroupManagerHost): nothing is refreshed afterwards.
void CMainDlg::OnGroups() {
    CEditGroupDlg dialog(this, *this);
    dialog.DoModal();
}
