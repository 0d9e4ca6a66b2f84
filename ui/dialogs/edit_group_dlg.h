#pragma once
// The group manager: adds, renames and deletes groups. It keeps nothing of its
// own: every action changes at once the group list, the group files and what
// the main window shows, whatever way the dialog is closed.
#include "core/record_store.h"
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"

#include <cstdint>

class GroupListOnDisk;
struct DeleteOutcome;
struct RenameOutcome;

// What the group manager needs of the window that shows the groups.
class GroupManagerHost {
public:
    // The group list, changed in place.
    virtual GroupList Groups() = 0;
    // The index of the open group, which a deletion moves with its group.
    virtual int32_t& CurrentGroup() = 0;
    // The group list file, written after every change.
    virtual GroupListOnDisk& GroupListFile() = 0;
    // Saves the open group and opens group `index`, or drops it when its file
    // has gone (then the first group left is opened).
    virtual void OpenGroup(int index) = 0;
    // The group list changed: the window shows it as it stands.
    virtual void GroupsChanged() = 0;
    // The last group is gone: the window shows no group, and the next first
    // group starts empty.
    virtual void NoGroupLeft() = 0;

protected:
    ~GroupManagerHost() = default;
};

class CEditGroupDlg : public CDialog {
public:
    CEditGroupDlg(CWnd* parent, GroupManagerHost& host);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

    // Leaving the name edit renames the selected group.
    void OnKillFocusGroupName();
    void OnAddGroup();
    void OnDeleteGroup();
    void OnSelChangeGroupList();

private:
    // The list box anew from the group list, entry `selection` selected (none
    // beyond the list), and its name in the edit.
    void ShowGroupList(int selection);
    // While the group named `name` (at `index`) is open and another group is
    // left, the main window opens another one. Returns where the group stands then.
    int LeaveGroup(const CString& name, int index);
    // Why the typed name was not taken.
    void ShowRefusal(const RenameOutcome& outcome);
    // The main window and the list box (entry `selection` selected) show the
    // group list as it stands after a change.
    void ShowChanges(int selection);

    GroupManagerHost& m_host;
    GroupList m_groups;
    CListBox m_groupListBox;
    int32_t m_selectedGroup = 0;  // the group that Delete and the rename act on
};
