/*
 * Runs the dialog that adds, renames and deletes groups. The group list comes from the host, and
 * m_selectedGroup ties the selected row of the list box to the name in the edit. A rename has no
 * button: it happens when the edit loses focus. After a change the host is told first and the list
 * box is brought up to date after it, also on the paths where an exception passes through. Indices
 * can shift when the host opens another group, so deletion follows its group by name.
 */
#include "ui/dialogs/edit_group_dlg.h"

#include "framework/portable/os_error.h"
#include "res/resource.h"
#include "storage/group_files.h"

namespace {

constexpr char kNewGroupTakenText[] = "Группа с таким же имене существует переименуйте имя группы";
constexpr char kNameTakenText[] = "Группа с таким же именем уже есть";
constexpr char kConfirmDeleteText[] = "Вы уверены что хотите удалить данную группу?";
constexpr char kConfirmDeleteCaption[] = "Подтверждение";
// The number is part of the literal and does not follow MAX_GROUPS; a change of the limit has to
// be made here too.
constexpr char kGroupListFullText[] = "Групп уже 50. Чтобы добавить новую, удалите одну из них.";
constexpr char kUnusableOldNameText[] =
    "Имя этой группы не годится для имени файла, поэтому её нельзя переименовать. Группу можно только удалить.";
constexpr char kFileNameTakenText[] = "В папке данных уже есть файл с таким именем. Выберите другое имя.";

const char* NameFaultText(GroupNameFault fault) {
    switch (fault) {
    case GroupNameFault::empty:
        return "Имя группы не может быть пустым.";
    case GroupNameFault::reservedCharacter:
        return "В имени группы нельзя использовать символы \\ / : * ? \" < > | и управляющие символы.";
    case GroupNameFault::onlyDots:
        return "Имя группы не может состоять из одних точек.";
    case GroupNameFault::trailingDotOrSpace:
        return "Имя группы не может оканчиваться точкой или пробелом.";
    case GroupNameFault::deviceName:
        return "Такие имена Windows оставляет за устройствами (CON, PRN, AUX, NUL, COM1, LPT1 и т. п.). "
               "Выберите другое имя.";
    case GroupNameFault::groupListFile:
        return "Так называется файл списка групп. Выберите другое имя.";
    case GroupNameFault::workFile:
        return "Так называется служебный файл программы. Выберите другое имя.";
    case GroupNameFault::saveFile:
        return "Так называются временные файлы, которые программа создаёт при сохранении. Выберите другое имя.";
    case GroupNameFault::tooLong:
        return "Имя группы слишком длинное для имени файла. Выберите имя покороче.";
    case GroupNameFault::none:
        break;
    }
    return "";
}

// Why the group's file stayed, in words: the system's error code of the delete.
CString FileKeptText(const CString& name, long osError) {
    CString text = CString("Файл группы «") + name + "» не удалось удалить: ";
    const OsFault fault = OsFaultOfWindowsError(osError);
    if (fault == OsFault::denied)  // a file marked read-only, as the delete meets it
        text += "он доступен только для чтения.";
    else if (IsHeldFault(fault))
        text += "его держит открытым другая программа.";
    else
        text += "ошибка системы.";
    return text + " Группа осталась в списке.";
}

// The default answers for a taken name, but would do so for success as well. Callers must
// therefore sort out "renamed" and "unchanged" first, as OnKillFocusGroupName does.
const char* RefusalText(const RenameOutcome& outcome) {
    switch (outcome.result) {
    case RenameGroupResult::badName:
        return NameFaultText(outcome.fault);
    case RenameGroupResult::unusableOldName:
        return kUnusableOldNameText;
    case RenameGroupResult::fileNameTaken:
        return kFileNameTakenText;
    default:
        return kNameTakenText;
    }
}

}  // namespace

CEditGroupDlg::CEditGroupDlg(CWnd* parent, GroupManagerHost& host)
    : CDialog(IDD_EDIT_GROUP, parent), m_host(host), m_groups(host.Groups()) {}

const MessageMap* CEditGroupDlg::GetMessageMap() const {
    using Table = MessageTable<CEditGroupDlg>;
    // Static, because the returned map refers to these entries after the call has ended. Messages
    // without an entry here are left to the map of CDialog, which is chained in below.
    static constexpr MessageEntry kEntries[] = {
        Table::ForCommand<&CEditGroupDlg::OnKillFocusGroupName>(IDC_GROUP_NAME, EN_KILLFOCUS),
        Table::ForCommand<&CEditGroupDlg::OnAddGroup>(IDC_ADD_GROUP, BN_CLICKED),
        Table::ForCommand<&CEditGroupDlg::OnDeleteGroup>(IDC_DELETE_GROUP, BN_CLICKED),
        Table::ForCommand<&CEditGroupDlg::OnSelChangeGroupList>(IDC_GROUP_LIST, LBN_SELCHANGE),
    };
    static const MessageMap kMap{CDialog::GetMessageMap(), kEntries};
    return &kMap;
}

void CEditGroupDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_GROUP_LIST, m_groupListBox); }

BOOL CEditGroupDlg::OnInitDialog() {
    // Must come first: the base class runs the data exchange that attaches m_groupListBox, and
    // ShowGroupList needs the attached control.
    CDialog::OnInitDialog();
    CenterWindow();
    ShowGroupList(0);
    return TRUE;
}

void CEditGroupDlg::ShowGroupList(int selection) {
    // The box is refilled so that row i is group i. The other methods use a row number as a group
    // index, so the list box must not sort its rows.
    m_groupListBox.ResetContent();
    for (int i = 0; m_groups.Holds(i); ++i)
        m_groupListBox.AddString(m_groups[i]);
    m_groupListBox.SetCurSel(m_groups.Holds(selection) ? selection : -1);
    // SetCurSel sends no LBN_SELCHANGE, so the handler is called directly to bring m_selectedGroup
    // and the edit into line.
    OnSelChangeGroupList();
}

void CEditGroupDlg::OnSelChangeGroupList() {
    const int selection = m_groupListBox.GetCurSel();
    // No selection (-1) is stored as 0. On an empty list 0 is no valid index either, which is why
    // users of m_selectedGroup ask Holds first.
    m_selectedGroup = selection < 0 ? 0 : selection;
    SetDlgItemText(IDC_GROUP_NAME, m_groups.Holds(m_selectedGroup) ? m_groups[m_selectedGroup].GetString() : "");
}

void CEditGroupDlg::OnAddGroup() {
    AddGroupResult result;
    try {
        result = AddNewGroup(m_groups, m_host.CurrentGroup(), m_host.GroupListFile());
    } catch (...) {
        // The list may have changed before the exception, so both windows are refreshed before it
        // goes on.
        ShowChanges(m_selectedGroup);
        throw;
    }
    switch (result) {
    case AddGroupResult::full:
        MessageBox(kGroupListFullText, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    case AddGroupResult::nameTaken:
        MessageBox(kNewGroupTakenText, nullptr, MB_OK);
        return;
    case AddGroupResult::added:
        break;
    }
    // The result carries no index, so the new group is looked up by the name it was given.
    const int index = FindGroup(m_groups, kNewGroupName);
    m_host.GroupsChanged();
    if (index == 0) {
        // The first group: the main window opens it.
        try {
            m_host.OpenGroup(0);
        } catch (...) {
            // The group stays in the list even if opening it failed, so the box has to show it
            // before the exception leaves.
            ShowGroupList(index);
            throw;
        }
    }
    ShowGroupList(index);
}

void CEditGroupDlg::OnDeleteGroup() {
    if (!m_groups.Holds(m_selectedGroup))
        return;
    if (MessageBox(kConfirmDeleteText, kConfirmDeleteCaption, MB_YESNO) != IDYES)
        return;
    // The group is followed by its name: opening another group may drop groups
    // whose files have gone, and the names after them move up.
    const CString chosen = m_groups[m_selectedGroup];
    int index = m_selectedGroup;
    try {
        // A negative index means that the group vanished from the list while others were being
        // opened. Nothing is left to delete then, but the refresh below still runs.
        index = LeaveGroup(chosen, index);
        if (index >= 0) {
            const DeleteOutcome outcome = DeleteGroup(m_groups, index, m_host.CurrentGroup(), m_host.GroupListFile());
            if (outcome.result == DeleteGroupResult::fileKept)
                MessageBox(FileKeptText(chosen, outcome.osError), nullptr, MB_OK | MB_ICONEXCLAMATION);
        }
    } catch (...) {
        ShowChanges(0);
        throw;
    }
    ShowChanges(0);
}

// The main window and the list box show the group list as it stands now.
void CEditGroupDlg::ShowChanges(int selection) {
    // On an empty list the host hears of that before the general change. ShowGroupList then finds
    // no valid row, clears the selection and empties the edit.
    if (m_groups.Count() == 0)
        m_host.NoGroupLeft();
    m_host.GroupsChanged();
    ShowGroupList(selection);
}

void CEditGroupDlg::ShowRefusal(const RenameOutcome& outcome) {
    MessageBox(RefusalText(outcome), nullptr,
               outcome.result == RenameGroupResult::nameTaken ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
}

// Makes sure the group to delete is not the open one, and returns its present index, or a negative
// one if it is gone. Say the group is open at index 2 and opening another drops group 0: the next
// round finds the name at 1, sees that it is no longer open and returns 1.
int CEditGroupDlg::LeaveGroup(const CString& name, int index) {
    // Each switch opens another group or drops it: this ends within MAX_GROUPS rounds.
    for (int round = 0; round <= MAX_GROUPS; ++round) {
        index = LocateGroup(m_groups, name, index);
        // With a single group left there is no other to open, so the loop stops and that group is
        // deleted while open.
        if (index < 0 || m_host.CurrentGroup() != index || m_groups.Count() < 2)
            break;
        m_host.OpenGroup(GroupToOpenInstead(index));
    }
    return index;
}

void CEditGroupDlg::OnKillFocusGroupName() {
    // This is still the group whose name the edit shows: on a click in the list box the edit loses
    // focus before LBN_SELCHANGE arrives.
    const int index = m_selectedGroup;
    if (!m_groups.Holds(index)) {
        SetDlgItemText(IDC_GROUP_NAME, "");  // no group to give a name to
        return;
    }
    // A copy, so that the old name is at hand for the edit after a refusal or an exception.
    const CString oldName = m_groups[index];
    RenameOutcome outcome;
    try {
        outcome = RenameGroup(m_groups, index, GetDlgItemText(IDC_GROUP_NAME), m_host.CurrentGroup(),
                              m_host.GroupListFile());
    } catch (...) {
        SetDlgItemText(IDC_GROUP_NAME, oldName);  // the edit shows the name the group kept
        throw;
    }
    if (outcome.result == RenameGroupResult::unchanged)
        return;
    if (outcome.result != RenameGroupResult::renamed) {
        ShowRefusal(outcome);
        SetDlgItemText(IDC_GROUP_NAME, oldName);
        return;
    }
    // Both boxes show the new name in the same place; the combo box's selection
    // stays on the open group, the list box's on the renamed one.
    m_host.GroupsChanged();
    // The row is replaced in place, so rows and group indices keep matching. Deleting the selected
    // row clears the selection, hence the SetCurSel at the end.
    m_groupListBox.DeleteString(index);
    m_groupListBox.InsertString(index, m_groups[index]);
    m_groupListBox.SetCurSel(index);
}
