#pragma once
// ui/main: the application and the main window.
//
// The main window: the group combo box, the record list, the record panel and
// the buttons for the other dialogs. It holds the record store, loads the open
// group at start-up, switches groups, and saves at every switch and when it
// closes. What the list, the panel and the combo box show follows the store
// through RecordViews.
//
// One class in several files: start-up and window chrome (main_dlg.cpp), the
// group lifecycle (main_dlg_groups.cpp), the record list and its commands
// (main_dlg_records.cpp), its menu (main_dlg_menu.cpp) and its filter
// (main_dlg_filter.cpp), the data it takes in and gives out (main_dlg_data.cpp),
// the layout and the window's place (main_dlg_layout.cpp).
#include "core/record_store.h"
#include "core/unread_group_list.h"
#include "formats/text_guess.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"
#include "framework/win32/shortcut.h"
#include "storage/group_file.h"
#include "storage/group_files.h"
#include "storage/journal.h"
#include "ui/dialogs/edit_group_dlg.h"
#include "ui/dialogs/import_dlg.h"
#include "ui/records/group_edits.h"
#include "ui/records/record_panel.h"
#include "ui/main/filter_bar.h"
#include "ui/main/window_place.h"
#include "ui/records/record_views.h"

#include <memory>
#include <vector>

class CLinkStatic;
struct ClipboardTable;

class CMainDlg : public CDialog,
                 private GroupFileView,
                 private GroupManagerHost,
                 private JournalClock,
                 private ImportHost {
public:
    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    // Reads group `index`'s file into the store and rebuilds the list and
    // panel, if the group has a file of its own.
    void LoadGroup(int index);
    // Writes the store into group `index`'s file, if it has a file of its own
    // and the open group was read whole.
    void SaveGroup(int index);
    // Saves the open group and opens the one selected in the group combo box.
    void OnGroupSelEndOk();

    // The wheel turned over the record panel scrolls the panel, wherever the
    // focus is; F3 and Ctrl+F reach the find, and Ctrl+E the filter, wherever
    // the focus is.
    BOOL PreTranslateMessage(MSG* message) override;

    // For tests that look where no user can: the store and the two views.
    const CRecordStore& Store() const noexcept { return m_store; }
    CListCtrl& RecordList() noexcept { return m_recordList; }
    CEditDialog& Panel() noexcept { return m_panel; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    const MessageMap* GetMessageMap() const override;
    // The window is gone: the link label's object goes with it.
    void PostNcDestroy() override;

    // Start-up and window chrome (main_dlg.cpp).
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnAbout();

    // The group lifecycle (main_dlg_groups.cpp).
    void OnDestroy();
    // The end of the Windows session (log off, shut down) ends the program as a
    // close does: the open group and the group list saved, whatever dialog or
    // message box is open; then the program ends at once.
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL ending);
    // The journal's flush, a moment after a change.
    void OnTimer(UINT_PTR timerId);

    // The layout as the window's size changes, and its place between runs (main_dlg_layout.cpp).
    void OnSize(UINT type, int width, int height);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // A size below the minimum asked from outside (a window manager's frame
    // dragged smaller): the window keeps its minimum, the edge that was not
    // dragged stays where it was, and the frame is told the window's rectangle.
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnFrameToWindow();
    void OnMaximiseAgain();

    // The filter of the record list (main_dlg_filter.cpp): Ctrl+E or the
    // list's menu opens it, Escape in its box clears it, then closes it.
    void OnOpenFilter();
    void OnFilterChanged();
    void OnCloseFilter();

    // The record list and its commands (main_dlg_records.cpp).
    void RecreateList();
    void OnAddRecord();
    void OnDeleteRecord();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnListGetDispInfo(NMHDR* header, LRESULT* result);
    void OnListDeleteAllItems(NMHDR* header, LRESULT* result);
    void OnListCustomDraw(NMHDR* header, LRESULT* result);
    // A click on a column's header sorts the view by that column (RecordViews::SortBy).
    void OnListColumnClick(NMHDR* header, LRESULT* result);
    void OnFollowList();
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z: the open group's last change undone, or done again.
    void OnUndo();
    void OnRedo();
    // The record list's context menu (main_dlg_menu.cpp).
    void OnContextMenu(HWND window, POINT at);

    // The data in and out (main_dlg_data.cpp): the clipboard (Ctrl+C and
    // Ctrl+V in the list, and the list's menu), the group exported, a file
    // imported as a new group (also one dropped on the window), the page to print.
    void OnCopyRecord();
    void OnCopyShownRecords();
    void OnPasteRecords();
    void OnExportGroup();
    void OnImportFile();
    void OnDropFiles(HDROP drop);
    void OnPrintPage();

    // The dialogs that work on the store.
    void OnRecordProperties();
    void OnFindRecord();
    // Ctrl+F: the find window opened last brought forward, or a new one.
    void OnFindWindow();
    // F3: the last search again, from the record after the last one found.
    void OnFindAgain();
    void OnGroups();

private:
    // The record list's extended styles, set at every re-creation and at start-up.
    static constexpr DWORD kListExtendedStyles = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    // Posted to the main window to bring the current record to the list's highlight.
    static constexpr UINT kFollowList = WM_APP + 1;
    // The journal is made durable this long after the first change not yet flushed.
    static constexpr UINT_PTR kJournalFlushTimer = 1;
    static constexpr UINT kJournalFlushMs = 500;
    // Posted to tell the window manager the window's own rectangle again.
    static constexpr UINT kFrameToWindow = WM_APP + 2;
    // Posted to maximise again a window that started maximised and was
    // restored by no act of the user's (the modal loop shows its dialog
    // normal when it first runs out of messages).
    static constexpr UINT kMaximiseAgain = WM_APP + 3;

    // When the progress bar paints while a group file is read or written: not
    // before the file has taken this long, then at most once a frame.
    static constexpr DWORD kProgressDelayMs = 100;
    static constexpr DWORD kProgressFrameMs = 15;

    // GroupFileView
    void BeginProgress() override;
    void EndProgress() noexcept override;
    void SetProgress(int position) override;
    int ColumnWidth(int column) override;

    // GroupManagerHost
    GroupList Groups() override { return m_store.Groups(); }
    int32_t& CurrentGroup() override { return m_store.m_currentGroup; }
    GroupListOnDisk& GroupListFile() override { return m_groupList; }
    void OpenGroup(int index) override;
    void GroupsChanged() override;
    void NoGroupLeft() override;

    // JournalClock
    void FlushSoon() override;

    // ImportHost
    AddOutcome AddImportedGroup(const CString& name) override;

    // The data in and out (main_dlg_data.cpp).
    // Ctrl+C and Ctrl+V while the list has the keyboard (TRUE: taken).
    BOOL ListDataKey(const MSG& message);
    // Puts the texts on the clipboard; tells the user when it cannot.
    void PutOnClipboard(const ClipboardTable& text);
    // The records the list shows, in its order.
    std::vector<int> ShownRows() const;
    // Reads file `path` (the open dialog's, a drop's) and, once the person has
    // seen what was read and said yes, adds it as a new group and opens it.
    void ImportFile(const CString& path);
    // Reads it into m_imported: false, having said why, when it is no table
    // to import (or the person would not have it read another way).
    bool ReadImportedFile(const CString& path, TextGuess& guess, TextFormat& format);
    // Why nothing of the open group can be given out (no group, one not read whole), or null.
    const char* WhyNothingToGiveOut();

    // The template's size and the places of the controls that follow the
    // window's edges, taken before anything moves.
    void CaptureTemplateLayout();
    // How much larger than its template the client area is (never smaller).
    SIZE Growth() const;
    // Where the record list and the record panel stand for the window's size
    // (the list under the filter row while the filter is open).
    RECT ListRect() const;
    RECT PanelRect() const;
    // Every control in its place for the window's size.
    void LayOut();
    // Escape and Enter in the filter's box (TRUE: taken).
    BOOL FilterBoxKey(const MSG& message);
    // The filter closed and its text forgotten: every record shown again.
    void CloseFilter();
    // The filter closed for a load of the list, which forgets the text itself.
    void CloseFilterForLoad();
    // At start-up: the size, place and state kept from the last run, or the
    // template's size on the centre of the screen.
    void RestorePlace();
    // At the end: keeps the size, place and state, when they changed.
    void KeepPlace();

    // The store empty of records and properties, and the list and panel showing so.
    void ShowEmptyGroup();
    // LoadGroup when it is known whether the group has a file of its own.
    void LoadGroupKnowing(int index, bool ownFile);
    // LoadGroup for a group known to have a file of its own.
    void LoadOwnGroupFile(int index);
    void ReadGroupListAtStartUp();
    // Tells the user, once, of list entries that reach one file (the later
    // ones are groups without a file; SharedFiles), and of a rename note left alone.
    void ReportStartUpFindings(const std::vector<int>& shared);
    // Why nothing can be added to the open group (no group is open, it was not
    // read whole, it has no file of its own), or null when it takes work.
    const char* WhyNoWorkIsKept();
    // The panel takes typing only where what is typed is kept.
    void ShowWhetherWorkIsKept();
    // The open group and the group list saved, at a close and at the session's end.
    void SaveAtTheEnd();
    // Tells the user, once, what start-up did with a journal it found.
    void ReportJournal();
    // Where the list's context menu opens when a key asked for it (screen pixels).
    POINT ListMenuPlaceForKeys();
    // The maker's web link at the foot of the window.
    void CreateLinkLabel();

    HICON m_hIcon;
    CRecordStore m_store;
    CListCtrl m_recordList;
    CProgressCtrl m_progress;
    CComboBox m_groupCombo;
    RecordViews m_views;
    GroupEdits m_edits;  // before the panel, which tells it what is typed
    CEditDialog m_panel;
    std::unique_ptr<CLinkStatic> m_linkLabel;  // with its fonts and its cursor copy
    FilterBar m_filterBar;
    CtrlShortcut m_ctrlE{'E'};  // opens the filter
    CtrlShortcut m_ctrlZ{'Z'};  // undo; with Shift, redo
    CtrlShortcut m_ctrlY{'Y'};  // redo
    CtrlShortcut m_ctrlC{'C'};  // in the list: copies the current record
    CtrlShortcut m_ctrlV{'V'};  // in the list: pastes records
    std::unique_ptr<CRecordStore> m_imported;  // what an import read, while its dialog asks
    // The pages to print written in this run, removed when the window object goes.
    struct PrintPages {
        std::vector<CString> paths;
        ~PrintPages();
    } m_printPages;
    // The open group's file failed to load part-way: the store holds part of
    // it, and nothing may be saved until a load succeeds.
    bool m_loadIncomplete = false;
    // The open group has a file of its own (HasOwnFile), asked once when it is
    // opened and again when the group manager changes the groups: each asking
    // reads the identity of every file it compares.
    bool m_openOwnsFile = false;
    GroupListOnDisk m_groupList;
    GroupJournal m_journal;  // of the open group's changes since its file was saved
    JournalFinding m_journalFound;  // what start-up found of a journal
    bool m_flushScheduled = false;
    bool m_ended = false;  // the session's end has saved everything
    GroupListOnDisk::RenameNote m_renameNote = GroupListOnDisk::RenameNote::none;
    int m_lastProgress = -1;      // the position the bar was last sent
    DWORD m_progressStarted = 0;  // when the file's reading or writing began (GetTickCount)
    DWORD m_progressPainted = 0;  // when the bar last painted
    bool m_followPosted = false;  // a look at the list's highlight is on its way

    // The layout (main_dlg_layout.cpp): places in client pixels for the template's size.
    struct Anchored {
        HWND window;
        RECT base;
        bool withBottom;  // follows the lower right corner; else the upper right one
    };
    SIZE m_templateClient = {0, 0};  // none until start-up took it
    SIZE m_minimumSize = {0, 0};     // the window's size at its template's
    RECT m_listBase = {};            // the template's list, then the place every re-created one takes
    RECT m_panelBase = {};
    RECT m_linkLabelBase = {};
    std::vector<Anchored> m_anchored;  // the controls that keep their size and move with a corner
    WindowPlace m_placeAtStart = {};
    bool m_framePosted = false;  // the frame is to be told the window's rectangle
    // Started maximised, and no system command (the user's restore, minimise,
    // move) has come since.
    bool m_keepMaximised = false;
};
