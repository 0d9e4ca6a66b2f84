// Key presses through the real modal loops: typed Cyrillic reaches the store
// and the file as its code page 1251 bytes, arrow keys in the group combo box
// switch groups, and a modeless dialog inside a modal loop does its own
// keyboard handling without the message filter ever running inside itself.
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string kTyped = "ёжик Сибирь ЁЯя";

TEST(Keyboard, CyrillicTypedIntoThePanelIsStoredAsCodePageBytes) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    PutGroups({{"A", GridGroup(2, 2)}});
    InitControlsOnce();
    const auto dlg = std::make_unique<CMainDlg>();  // the store is too big for the stack
    std::string shown, listed;
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog&) {
                                 const HWND edit = dlg->Panel().m_edits[1].GetSafeHwnd();
                                 TypeIntoField(*dlg, 1, "");
                                 ::SetFocus(edit);
                                 PostTyping(edit, kTyped);
                             },
                             [&](CDialog& main) {
                                 shown = StdString(dlg->Panel().m_edits[1].GetWindowText());
                                 listed = StdString(dlg->RecordList().GetItemText(0, 1));
                                 PostKey(main.GetSafeHwnd(), VK_ESCAPE, 0x1B);
                             },
                         }}});
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);

    EXPECT_EQ(modal.endedByScript, 0);
    EXPECT_EQ(shown, kTyped);
    EXPECT_EQ(listed, kTyped);
    GroupFileData expected = GridGroup(2, 2);
    expected.records[0][1] = kTyped;
    EXPECT_EQ(TempFolder::Get("A"), expected.Bytes());
    EXPECT_TRUE(boxes.boxes.empty());
}

// The main window opens with the keyboard focus on its first control, the
// record list (the panel, made during its start-up, takes none), and the first
// Tab typed goes into the panel's first field, which takes typing at once
// (its edit was made editable, row 0 being current).
TEST(Keyboard, TheMainWindowOpensWithTheFocusOnTheListAndTabReachesTheFirstField) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    PutGroups({{"A", GridGroup(2, 2)}});
    InitControlsOnce();
    const auto dlg = std::make_unique<CMainDlg>();  // the store is too big for the stack
    HWND focusAtOpen = nullptr, focusAfterTab = nullptr;
    std::string typed;
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog&) {
                                 focusAtOpen = ::GetFocus();
                                 PostKey(focusAtOpen, VK_TAB, '\t');
                             },
                             [&](CDialog&) {
                                 focusAfterTab = ::GetFocus();
                                 PostTyping(focusAfterTab, "ж");
                             },
                             [&](CDialog& main) {
                                 typed = StdString(dlg->Panel().m_edits[0].GetWindowText());
                                 PostKey(main.GetSafeHwnd(), VK_ESCAPE, 0x1B);
                             },
                         }}});
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);

    EXPECT_EQ(focusAtOpen, dlg->RecordList().GetSafeHwnd());
    EXPECT_EQ(focusAfterTab, dlg->Panel().m_edits[0].GetSafeHwnd());
    EXPECT_EQ(typed, "ж");  // Tab selects the field's text, which typing replaces
    EXPECT_TRUE(boxes.boxes.empty());
}

// The group combo box by keyboard, inside the main window's real modal loop:
// the Down key chooses the next group, which is loaded (the open one saved
// first) and shown in a visible list; Up goes back.
TEST(Keyboard, DownAndUpInTheGroupComboBoxSwitchGroups) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    const GroupFileData a = GridGroup(2, 2), b = GridGroup(3, 4);
    PutGroups({{"A", a}, {"B", b}});
    InitControlsOnce();
    const auto dlg = std::make_unique<CMainDlg>();  // the store is too big for the stack
    struct Seen {
        int group, records, columns, items;
        bool listVisible;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        const HWND list = dlg->RecordList().GetSafeHwnd();
        seen.push_back({dlg->Store().m_currentGroup, dlg->RecordList().GetItemCount(),
                        Header_GetItemCount(ListView_GetHeader(list)), dlg->RecordList().GetItemCount(),
                        ::IsWindowVisible(list) != FALSE});
    };
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog& main) {
                                 const HWND combo = main.GetDlgItem(IDC_GROUP_COMBO);
                                 ::SetFocus(combo);
                                 PostKey(combo, VK_DOWN);
                             },
                             [&](CDialog&) {
                                 look();
                                 PostKey(::GetFocus(), VK_UP);
                             },
                             [&](CDialog& main) {
                                 look();
                                 PostKey(main.GetSafeHwnd(), VK_ESCAPE, 0x1B);
                             },
                         }}});
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);

    EXPECT_EQ(modal.endedByScript, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].group, 1);
    EXPECT_EQ(seen[0].records, 4);
    EXPECT_EQ(seen[0].columns, 3);
    EXPECT_EQ(seen[0].items, 4);
    EXPECT_TRUE(seen[0].listVisible);
    EXPECT_EQ(seen[1].group, 0);
    EXPECT_EQ(seen[1].records, 2);
    EXPECT_EQ(seen[1].columns, 2);
    EXPECT_EQ(seen[1].items, 2);
    EXPECT_TRUE(seen[1].listVisible);
    EXPECT_EQ(TempFolder::Get("A"), a.Bytes());
    EXPECT_EQ(TempFolder::Get("B"), b.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "B"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A modeless dialog that counts how deeply the message filter runs its
// keyboard handling inside itself.
class ModelessProbe : public CDialog {
public:
    ModelessProbe() : CDialog(IDD_FIND_RECORD) {}
    int depth = 0;
    int deepest = 0;

    BOOL PreTranslateMessage(MSG* message) override {
        deepest = std::max(deepest, ++depth);
        const BOOL handled = CDialog::PreTranslateMessage(message);
        --depth;
        return handled;
    }
};

HWND Item(CDialog& dialog, int id) { return dialog.GetDlgItem(id); }

TEST(Keyboard, ModelessDialogInsideAModalLoopTakesTabSpaceAndEscape) {
    TempFolder folder;
    InitControlsOnce();
    ModelessProbe probe;
    int focusAfterTab = 0, focusAfterSecondTab = 0;
    LRESULT checkAfterSpace = -1;
    bool visibleBeforeEscape = false, visibleAfterEscape = true, modalAliveAfterEscape = false;
    CDialog about(IDD_ABOUTBOX);
    ModalDialogs modal({{IDD_ABOUTBOX,
                         {
                             [&](CDialog& owner) {
                                 ASSERT_TRUE(probe.Create(IDD_FIND_RECORD, &owner));
                                 probe.ShowWindow(SW_SHOW);
                                 ::SetFocus(Item(probe, IDC_FIND_TEXT));
                                 PostKey(Item(probe, IDC_FIND_TEXT), VK_TAB, '\t');
                             },
                             [&](CDialog&) {
                                 focusAfterTab = ::GetDlgCtrlID(::GetFocus());
                                 PostKey(::GetFocus(), VK_TAB, '\t');
                             },
                             [&](CDialog&) {
                                 focusAfterSecondTab = ::GetDlgCtrlID(::GetFocus());
                                 PostKey(::GetFocus(), VK_SPACE, ' ');
                             },
                             [&](CDialog&) {
                                 checkAfterSpace = ::SendMessageA(Item(probe, IDC_MATCH_CASE), BM_GETCHECK, 0, 0);
                                 visibleBeforeEscape = ::IsWindowVisible(probe.GetSafeHwnd()) != FALSE;
                                 PostKey(::GetFocus(), VK_ESCAPE, 0x1B);
                             },
                             [&](CDialog& owner) {
                                 visibleAfterEscape = ::IsWindowVisible(probe.GetSafeHwnd()) != FALSE;
                                 modalAliveAfterEscape = ::IsWindowVisible(owner.GetSafeHwnd()) != FALSE;
                             },
                         }}});
    EXPECT_EQ(about.DoModal(), ModalDialogs::kEndedByScript);

    // Tab from the search text (last in the tab order) wraps to the button,
    // the next Tab reaches the first check box, Space ticks it. The modeless
    // dialog went with its owner.
    EXPECT_EQ(focusAfterTab, IDC_FIND_NEXT);
    EXPECT_EQ(focusAfterSecondTab, IDC_MATCH_CASE);
    EXPECT_EQ(checkAfterSpace, BST_CHECKED);
    EXPECT_TRUE(visibleBeforeEscape);
    EXPECT_FALSE(visibleAfterEscape) << "Escape should end the modeless dialog";
    EXPECT_TRUE(modalAliveAfterEscape) << "Escape in the modeless dialog must not end the modal one";
    EXPECT_EQ(probe.deepest, 1) << "the message filter ran inside itself";
}

}  // namespace
