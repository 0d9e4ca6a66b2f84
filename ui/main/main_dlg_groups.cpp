// The main window's group lifecycle: the group list at start-up and at the
// end, loading and saving the open group, and switching groups.
#include "ui/main/main_dlg.h"

#include "core/groups.h"
#include "framework/win32/file_dialog.h"
#include "framework/win32/guard.h"
#include "storage/group_files.h"

#include <string>
#include <vector>

namespace {

constexpr char kNoGroupText[] =
    "Группа не открыта. Сначала создайте группу: нажмите «Группы...», затем «Добавить».";
constexpr char kGroupNotLoadedText[] =
    "Группа не загружена: её файл не удалось прочитать целиком. Группа не изменена, файл группы не изменён.";
constexpr char kNoGroupFileText[] =
    "Файла этой группы нет в папке данных, и сохранить её некуда. Группа не изменена.";
constexpr char kRenameNoteRefusedText[] =
    "Переименование группы, прерванное сбоем, не доведено до конца: файл fileconfig.rename называет имя, которое не "
    "может быть именем группы. Ни один файл не перемещён, список групп не изменён; файл fileconfig.rename оставлен как "
    "есть.";
constexpr char kRenameNoteUnreadText[] =
    "Переименование группы, прерванное сбоем, не доведено до конца: файл fileconfig.rename не удалось прочитать "
    "(его держит открытым другая программа). Группы, файлов которых нет в папке данных, остаются в списке до "
    "следующего запуска, который доведёт переименование до конца.";
constexpr char kRenameNoteDamagedText[] =
    "Переименование группы, прерванное сбоем, не доведено до конца: файл fileconfig.rename повреждён (или на его "
    "месте папка), и прочитать его нельзя. Ни один файл не перемещён, список групп не изменён; группы, файлов которых "
    "нет в папке данных, остаются в списке. Удалите fileconfig.rename, когда убедитесь, что файлы групп на месте.";
constexpr char kSharedFilesStart[] = "Эти группы списка хранятся в одном файле:";
constexpr char kSharedFilesEnd[] =
    "\nВторая группа каждой пары открывается без файла: её изменения не сохраняются.";
constexpr char kJournalAppliedStart[] = "Работа Tolvek была прервана (сбой, снятие задачи или отключение питания). В группу «";
constexpr char kJournalAppliedMiddle[] = "» возвращены из журнала изменения, которых не было в её файле: ";
constexpr char kJournalAppliedEnd[] = ". Теперь они сохранены в файле группы.";
constexpr char kJournalCutText[] =
    "\nКонец журнала обрезан: последнее изменение было записано не до конца и не возвращено.";
constexpr char kJournalDamagedText[] =
    "\nДальше журнал повреждён: изменения после этого места не прочитаны и не применены.";
constexpr char kJournalKeptStart[] = "\nЖурнал не удалён: он оставлен в папке данных под именем ";
constexpr char kJournalNotAppliedStart[] = "Журнал изменений fileconfig.journal не применён: ";
constexpr char kJournalUnreadable[] = "это не журнал Tolvek, или его начало повреждено.";
constexpr char kJournalNotListed[] = "группы «%s», которую он называет, нет в списке групп (или у неё нет своего файла).";
constexpr char kJournalBaseChanged[] = "файл группы «%s» изменён после того, как журнал был начат, и изменения к нему не подходят.";
constexpr char kJournalNothingWhole[] = "ни одно изменение в нём не записано целиком и без ошибок.";
constexpr char kJournalNotAppliedEnd[] = " Ни один файл группы не изменён. Журнал оставлен в папке данных под именем ";
constexpr char kJournalUnusableText[] =
    "Журнал изменений fileconfig.journal не удаётся прочитать или переместить (на его месте папка, или его держит "
    "открытым другая программа). Он оставлен как есть; пока он там, изменения этого сеанса не записываются в журнал "
    "и при сбое будут потеряны (при закрытии и смене группы они сохраняются как обычно).";
constexpr char kJournalUnsavedStart[] =
    "Журнал изменений fileconfig.journal подходит к файлу своей группы «";
constexpr char kJournalUnsavedMiddle[] =
    "», но сохранить группу с его изменениями не удалось; журнал оставлен как есть, файл группы не изменён.\n";

}  // namespace

// A missing, short or damaged list is no error: the program starts with what
// was read (GroupListOnDisk keeps a list not read whole as it was).
// A journal left by a crash goes into its group's file before any group is
// loaded (storage: only into the exact file it was written against).
void CMainDlg::ReadGroupListAtStartUp() {
    m_renameNote = m_groupList.ReadAtStartUp(m_store.Groups(), m_store.m_currentGroup);
    m_journalFound = ApplyPendingJournal(m_store.Groups());
}

void CMainDlg::ReportJournal() {
    const JournalFinding& found = m_journalFound;
    using State = JournalFinding::State;
    CString text;
    if (found.state == State::applied) {
        text = CString(kJournalAppliedStart) + found.group + kJournalAppliedMiddle +
               std::to_string(found.changes).c_str() + kJournalAppliedEnd;
        if (found.damaged)
            text += found.cutShort ? kJournalCutText : kJournalDamagedText;
        if (!found.keptAs.IsEmpty())
            text += CString(kJournalKeptStart) + found.keptAs + ".";
    } else if (found.state == State::kept) {
        const char* why = found.why == JournalFinding::unreadable  ? kJournalUnreadable
                          : found.why == JournalFinding::notListed ? kJournalNotListed
                          : found.why == JournalFinding::baseChanged ? kJournalBaseChanged
                                                                     : kJournalNothingWhole;
        CString reason = why;
        reason.Replace("%s", found.group);
        text = CString(kJournalNotAppliedStart) + reason + kJournalNotAppliedEnd + found.keptAs + ".";
    } else if (found.state == State::unusable) {
        text = kJournalUnusableText;
    } else if (found.state == State::unsaved) {
        text = CString(kJournalUnsavedStart) + found.group + kJournalUnsavedMiddle + found.error;
    }
    if (!text.IsEmpty())
        MessageBox(text, nullptr, MB_OK | (found.state == State::applied ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void CMainDlg::ReportStartUpFindings(const std::vector<int>& shared) {
    ReportJournal();
    if (m_renameNote == GroupListOnDisk::RenameNote::refused)
        MessageBox(kRenameNoteRefusedText, nullptr, MB_OK | MB_ICONEXCLAMATION);
    if (m_renameNote == GroupListOnDisk::RenameNote::unread)
        MessageBox(kRenameNoteUnreadText, nullptr, MB_OK | MB_ICONEXCLAMATION);
    if (m_renameNote == GroupListOnDisk::RenameNote::damaged)
        MessageBox(kRenameNoteDamagedText, nullptr, MB_OK | MB_ICONEXCLAMATION);
    const GroupList groups = m_store.Groups();
    CString text = kSharedFilesStart;
    bool any = false;
    for (int i = 0; i < static_cast<int>(shared.size()); ++i) {
        if (shared[i] < 0)
            continue;
        text += CString("\n«") + groups[shared[i]] + "» и «" + groups[i] + "»";
        any = true;
    }
    if (any)
        MessageBox(text + kSharedFilesEnd, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

const char* CMainDlg::WhyNoWorkIsKept() {
    if (!m_store.Groups().Holds(m_store.m_currentGroup))
        return kNoGroupText;
    if (m_loadIncomplete)
        return kGroupNotLoadedText;
    if (!m_openOwnsFile || !FileExists(m_store.m_groups[m_store.m_currentGroup]))
        return kNoGroupFileText;  // also when another program has deleted it meanwhile
    return nullptr;
}

void CMainDlg::ShowWhetherWorkIsKept() { m_views.SetWritable(WhyNoWorkIsKept() == nullptr); }

// The progress bar takes every new position while the codec runs, but paints
// only what a user can see: nothing while the file takes less than a moment
// (a full group's load or save, about 50 ms), then at most once a frame. The
// position it ends at is painted with the rest of the window.
void CMainDlg::BeginProgress() {
    m_lastProgress = -1;
    m_progressStarted = m_progressPainted = ::GetTickCount();
    m_progress.SetRedraw(FALSE);
}

void CMainDlg::EndProgress() noexcept {
    m_progress.SetRedraw(TRUE);
    m_progress.InvalidateRect(nullptr);
}

void CMainDlg::SetProgress(int position) {
    if (position == m_lastProgress)
        return;
    m_lastProgress = position;
    m_progress.SetPos(position);
    const DWORD now = ::GetTickCount();
    if (now - m_progressStarted < kProgressDelayMs || now - m_progressPainted < kProgressFrameMs)
        return;
    m_progress.SetRedraw(TRUE);
    m_progress.InvalidateRect(nullptr);
    m_progress.UpdateWindow();
    m_progress.SetRedraw(FALSE);
    m_progressPainted = now;
}

int CMainDlg::ColumnWidth(int column) { return m_recordList.GetColumnWidth(column); }

void CMainDlg::LoadGroup(int index) { LoadGroupKnowing(index, HasOwnFile(m_store.Groups(), index)); }

void CMainDlg::LoadGroupKnowing(int index, bool ownFile) {
    if (ownFile) {
        LoadOwnGroupFile(index);
        return;
    }
    m_journal.End();
    m_edits.ForgetHistory();
    m_openOwnsFile = false;
    ShowWhetherWorkIsKept();
}

void CMainDlg::LoadOwnGroupFile(int index) {
    m_openOwnsFile = true;
    CloseFilterForLoad();
    RecreateList();
    struct ShowListAtTheEnd {
        CListCtrl& list;
        ~ShowListAtTheEnd() { list.ShowWindow(SW_SHOWNA); }
    } showListAtTheEnd{m_recordList};

    // The panel keeps its pairs while the file is read, to reuse their windows
    // (ShowGroup); a file that fails part-way leaves it empty, as the list.
    m_loadIncomplete = true;
    m_journal.End();
    m_edits.ForgetHistory();
    FileFingerprint read;
    try {
        read = LoadGroupFileFingerprinted(m_store.m_groups[index], m_store, *this);
    } catch (...) {
        // What was read part-way is no group: the store counts nothing, as the
        // emptied list and panel show, so that no view works on columns it lacks.
        m_store.m_propertyCount = 0;
        m_store.m_recordCount = 0;
        m_views.SetWritable(false);
        m_views.ShowNoGroup();
        throw;
    }
    m_loadIncomplete = false;
    m_journal.Begin(m_store.m_groups[index], read);
    m_views.SetWritable(true);
    m_views.ShowGroup(m_store.m_columnWidths);
}

// Only the open group is ever saved: whether it has a file of its own was
// asked when it was opened; that the file is still there, now.
void CMainDlg::SaveGroup(int index) {
    if (m_loadIncomplete || index != m_store.m_currentGroup || !m_openOwnsFile ||
        !FileExists(m_store.m_groups[index]))
        return;
    m_journal.SaveGroup(m_store.m_groups[index], m_store, *this);
}

void CMainDlg::OnGroupSelEndOk() {
    const int sel = m_groupCombo.GetCurSel();
    if (!m_store.Groups().Holds(sel))
        return;  // nothing chosen
    try {
        SaveGroup(m_store.m_currentGroup);
    } catch (...) {
        m_views.ShowOpenGroup();  // the open group stays open
        throw;
    }
    if (HasOwnFile(m_store.Groups(), sel)) {
        // The chosen group is the open one from here on, also if its file
        // fails to load part-way (then it is not saved until a load succeeds).
        m_store.m_currentGroup = sel;
        m_views.ShowOpenGroup();
        LoadOwnGroupFile(sel);
        return;
    }
    if (m_renameNote == GroupListOnDisk::RenameNote::unread || m_renameNote == GroupListOnDisk::RenameNote::damaged) {
        // The rename that the unread note tells of may have moved this group's
        // file: it keeps its entry, and opens empty without a file.
        ShowEmptyGroup();
        m_store.m_currentGroup = sel;
        m_views.ShowOpenGroup();
        ShowWhetherWorkIsKept();
        return;
    }
    // Its file has gone: drop it from the list, and open the first group left.
    RemoveGroupName(m_store.Groups(), sel);
    m_store.m_currentGroup = m_store.m_groupCount > 0 ? 0 : sel;
    m_views.ShowGroups();
    if (m_store.m_groupCount > 0)
        LoadGroup(0);
    else
        NoGroupLeft();
    ShowWhetherWorkIsKept();
}

void CMainDlg::OpenGroup(int index) {
    m_groupCombo.SetCurSel(index);
    OnGroupSelEndOk();
}

void CMainDlg::GroupsChanged() {
    m_openOwnsFile = HasOwnFile(m_store.Groups(), m_store.m_currentGroup);
    if (m_store.Groups().Holds(m_store.m_currentGroup))
        m_journal.Renamed(m_store.m_groups[m_store.m_currentGroup]);  // the journal follows a rename
    m_views.ShowGroups();
    ShowWhetherWorkIsKept();
}

// No group is left: the store holds nothing, the list and the panel show
// nothing, and the next first group starts empty and is saved.
void CMainDlg::NoGroupLeft() {
    ShowEmptyGroup();
    m_views.ShowGroups();
}

// The store holds no group's records, and the list and the panel show none.
void CMainDlg::ShowEmptyGroup() {
    m_journal.End();
    m_edits.ForgetHistory();
    ClearOpenGroup(m_store);
    m_loadIncomplete = false;
    m_openOwnsFile = false;  // nothing partly loaded is left to protect
    CloseFilterForLoad();
    RecreateList();
    m_recordList.ShowWindow(SW_SHOWNA);
    m_views.ShowNoGroup();
}

// The open group, then the group list. A save that fails is reported, and
// the list is still written when its groups have changed since it was last
// written (a group dropped); a list that start-up could not read whole stays
// as it is while the user has not changed the groups.
void CMainDlg::OnDestroy() {
    Default();
    if (!m_ended)
        SaveAtTheEnd();
}

void CMainDlg::SaveAtTheEnd() {
    KeepPlace();
    const bool saved = RunGuarded(m_hWnd, [this] { SaveGroup(m_store.m_currentGroup); });
    const GroupList groups = m_store.Groups();
    if (saved ? m_groupList.WriteAtShutDown(groups) : m_groupList.NamesDiffer(groups))
        m_groupList.Write(groups, m_store.m_currentGroup);
}

BOOL CMainDlg::OnQueryEndSession() { return TRUE; }

// Whatever runs at this moment (a dialog's or a message box's own loop) never
// gets to run on: what a close would save is saved, and the process ends
// here, with no window, message or save after it. The system would end it
// any moment now.
void CMainDlg::OnEndSession(BOOL ending) {
    if (!ending || m_ended)
        return;
    m_ended = true;
    PutBackCurrentFolder();  // a file dialog open may have moved it to where the person browsed
    SaveAtTheEnd();
    ::ExitProcess(0);
}

void CMainDlg::FlushSoon() {
    if (!m_flushScheduled)
        m_flushScheduled = ::SetTimer(m_hWnd, kJournalFlushTimer, kJournalFlushMs, nullptr) != 0;
}

void CMainDlg::OnTimer(UINT_PTR timerId) {
    if (timerId != kJournalFlushTimer) {
        Default();
        return;
    }
    ::KillTimer(m_hWnd, kJournalFlushTimer);
    m_flushScheduled = false;
    m_journal.Flush();
}

// The group manager changes the group list and the open group through this
// window (GroupManagerHost): nothing is refreshed afterwards.
void CMainDlg::OnGroups() {
    CEditGroupDlg dialog(this, *this);
    dialog.DoModal();
}
