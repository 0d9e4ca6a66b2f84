// The main window as the user meets it: the controls of its template read back
// from the live window, its title, icons and styles, and the About box reached
// from the system menu and from its button.
#include "support/dialog_template.h"
#include "support/group_files.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/modal_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Template 102 in its order, which is the tab order. Two template styles do not
// survive on the live controls and are not checked: the combo box hands its
// vertical scroll bar to its drop-down list (shown only when needed), and the
// themed progress bar drops its border.
constexpr std::initializer_list<TemplateControl> kMainTemplate = {
    {1000, "SysListView32", "", 7, 23, 249, 88,
     LVS_TYPEMASK | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_ALIGNMASK | WS_BORDER | WS_TABSTOP | kShown,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_ALIGNLEFT | WS_BORDER | WS_TABSTOP | kShown},
    {1001, "Button", "Свойства записи...", 150, 143, 83, 14, kButton, BS_PUSHBUTTON | WS_TABSTOP | kShown},
    {1006, "Button", "Добавить запись", 150, 129, 83, 14, kButton, BS_PUSHBUTTON | WS_TABSTOP | kShown},
    {1007, "Button", "Удалить запись", 150, 157, 83, 14, kButton, BS_PUSHBUTTON | WS_TABSTOP | kShown},
    {1008, "Button", "О программе...", 150, 185, 83, 14, kButton, BS_PUSHBUTTON | WS_TABSTOP | kShown},
    {1009, "Button", "Поиск записи...", 150, 171, 83, 14, kButton, BS_PUSHBUTTON | WS_TABSTOP | kShown},
    {1014, "ComboBox", "", 93, 7, 163, 66, 0x3 | CBS_SORT | WS_TABSTOP | kShown,
     CBS_DROPDOWNLIST | WS_TABSTOP | kShown},
    {-1, "Static", "Выберите группу", 7, 11, 81, 8, SS_TYPEMASK | WS_GROUP | WS_TABSTOP | kShown,
     SS_LEFT | WS_GROUP | kShown},
    {1016, "msctls_progress32", "", 238, 116, 18, 84, PBS_VERTICAL | PBS_SMOOTH | WS_TABSTOP | kShown,
     PBS_VERTICAL | PBS_SMOOTH | kShown},
    {1017, "Button", "Группы...", 150, 115, 83, 14, kButton, BS_PUSHBUTTON | WS_TABSTOP | kShown},
};

// Without a group list nothing is loaded, so the record list is still the
// template's own control; a load re-creates it at the same place in the order.
// The record panel stands right after the list: its fields come next by Tab.
TEST(MainWindowTemplate, ControlsReadBackInTemplateOrder) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    MainWindow window;
    const HWND main = window.Open().GetSafeHwnd();
    const HWND panel = window->Panel().GetSafeHwnd();

    ExpectControlsInTemplateOrder(main, kMainTemplate, panel);
    EXPECT_EQ(::GetWindow(window.Item(IDC_RECORD_LIST), GW_HWNDNEXT), panel);
    EXPECT_EQ(::GetDlgItem(main, IDOK), nullptr);
    EXPECT_EQ(::GetDlgItem(main, IDCANCEL), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MainWindowTemplate, TitleIconsAndStyles) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
    TempFolder::Put("A", GroupFileData{{{"Name", 0}}, {{"Bob"}}, {90}}.Bytes());
    MainWindow window;
    CMainDlg& dlg = window.Open();
    const HWND main = dlg.GetSafeHwnd();
    ASSERT_EQ(dlg.RecordList().GetItemCount(), 1);

    EXPECT_EQ(TextOf(main), "Tolvek");
    RECT client;
    ::GetClientRect(main, &client);
    const RECT want = Pixels(main, 0, 0, 263, 206);
    EXPECT_EQ(client.right, want.right);
    EXPECT_EQ(client.bottom, want.bottom);

    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(main, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    // Resizable and maximisable; never minimised into an icon of its own making.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_NE(::GetWindowLongPtrA(main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

    const HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(main, WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(main, WM_GETICON, ICON_SMALL, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(main, WM_QUERYDRAGICON, 0, 0)), icon);

    EXPECT_EQ(::SendMessageA(window.Item(IDC_RECORD_LIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
              LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MainWindowSystemMenu, EndsWithASeparatorAndTheAboutItem) {
    TempFolder folder;
    MainWindow window;
    const HWND main = window.Open().GetSafeHwnd();

    const HMENU menu = ::GetSystemMenu(main, FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    char text[64] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About Tolvek...");
    EXPECT_EQ(::GetMenuItemID(menu, count - 1), 16u);
    EXPECT_NE(::GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, 0u);
    // The platform's own items stand before them.
    EXPECT_NE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// The system menu's item, its command with the low four bits set, and the
// button open the same About box; other commands do not.
TEST(MainWindowSystemMenu, AboutBoxOpensFromTheMenuAndTheButton) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    MainWindow window;
    const HWND main = window.Open().GetSafeHwnd();
    std::string caption;
    HWND owner = nullptr;
    ModalDialogs modal([&](CDialog& dialog) {
        caption = TextOf(dialog.GetSafeHwnd());
        owner = ::GetWindow(dialog.GetSafeHwnd(), GW_OWNER);
        dialog.EndDialog(IDOK);
    });

    const struct {
        const char* action;
        UINT message;
        WPARAM wParam;
        bool opens;
    } kActions[] = {
        {"command 16", WM_SYSCOMMAND, 16, true},
        {"command 0x1F", WM_SYSCOMMAND, 0x1F, true},
        {"command 0x20", WM_SYSCOMMAND, 0x20, false},
        {"button 1008", 0, 0, true},
    };
    for (const auto& action : kActions) {
        SCOPED_TRACE(action.action);
        modal.opened.clear();
        caption.clear();
        if (action.message)
            ::SendMessageA(main, action.message, action.wParam, 0);
        else
            window.Click(IDC_ABOUT);
        if (!action.opens) {
            EXPECT_TRUE(modal.opened.empty());
            continue;
        }
        EXPECT_EQ(modal.opened, std::vector<UINT>{IDD_ABOUTBOX});
        EXPECT_EQ(caption, "About Tolvek");
        EXPECT_EQ(owner, main);
    }
    EXPECT_TRUE(::IsWindow(main));
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
