#pragma once
// The group manager: adds, renames and deletes groups. It keeps nothing of its
// own: every action changes at once the main window's group list, its group
// combo box and the group files, whatever way the dialog is closed. The group
// list file is written when the main window closes.
#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"

#include <cstdint>

class CMainDlg;
struct RenameOutcome;

class CEditGroupDlg : public CDialog {
public:
    CEditGroupDlg(CWnd* parent, CString* groups, int32_t* groupCount, CComboBox* groupCombo, CMainDlg* mainDlg);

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

    CString* m_pGroups;
    int32_t* m_pGroupCount;
    CComboBox* m_pGroupCombo;
    CMainDlg* m_pMainDlg;
    CListBox m_groupListBox;
    int32_t m_selectedGroup = 0;  // the group that Delete and the rename act on
};
