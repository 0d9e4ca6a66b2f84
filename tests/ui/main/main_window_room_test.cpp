// The main window as a person works in it: it grows and shrinks back no
// further than its template, keeps its size, place and state from one run to
// the next, gives the keyboard back after every dialog, finds by key, shows
// the current row in the highlight's colours wherever the keyboard is, and
// hands stored column widths to the list as it takes them.
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The visible find windows of the main window `owner`: how many, and the last one seen.
struct FindWindows {
    HWND owner;
    int count = 0;
    HWND last = nullptr;
};

BOOL CALLBACK CountFindWindow(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FindWindows*>(param);
    if (::GetWindow(window, GW_OWNER) == found->owner && TextOf(window) == "Поиск записи" && ::IsWindowVisible(window)) {
        ++found->count;
        found->last = window;
    }
    return TRUE;
}

FindWindows FindWindowsOf(HWND main) {
    FindWindows found{main};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountFindWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

Edges WindowEdges(HWND window) {
    RECT r;
    ::GetWindowRect(window, &r);
    return EdgesOf(r);
}

// Dragging the frame larger: the list takes the new width and half the new
// height, the panel the other half and the width, its fields as much wider
// as it is; the buttons and the progress bar keep
// their distances to the lower right corner, the link label to the bottom,
// the combo box to the upper right corner, its label its place; a group
// loaded now fills a list of the new size.
TEST(MainWindowRoom, TheListAndThePanelTakeTheNewRoom) {
    GroupsOnScreen on({{"A", GridGroup(30, 50)}, {"B", GridGroup(2, 3)}});
    const HWND main = on.dlg->GetSafeHwnd();
    const HWND panel = on.dlg->Panel().GetSafeHwnd();
    const std::vector<int> bottomRight = {IDC_GROUPS,      IDC_ADD_RECORD, IDC_RECORD_PROPERTIES, IDC_DELETE_RECORD,
                                          IDC_FIND_RECORD, IDC_ABOUT,      IDC_LOAD_PROGRESS};
    const Edges list0 = RectIn(on.window.Item(IDC_RECORD_LIST), main);
    ASSERT_EQ(RectIn(panel, main), (Edges{10, 185, 220, 320}));
    const HWND combo = on.window.Item(IDC_GROUP_COMBO);
    const Edges combo0 = RectIn(combo, main);
    const HWND label = ::GetWindow(combo, GW_HWNDNEXT);
    ASSERT_EQ(TextOf(label), "Выберите группу");
    const Edges label0 = RectIn(label, main);
    const Edges link0 = RectIn(on.window.Item(IDC_LINK_LABEL), main);
    std::vector<Edges> buttons0;
    for (const int id : bottomRight)
        buttons0.push_back(RectIn(on.window.Item(id), main));
    const int visibleRows0 = static_cast<int>(::SendMessageA(on.window.Item(IDC_RECORD_LIST), LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_EQ(list0, (Edges{10, 35, 385, 180}));
    ASSERT_EQ(RectIn(on.dlg->Panel().m_edits[0].GetSafeHwnd(), CanvasOf(*on.dlg)), (Edges{5, 15, 180, 30}));

    const Edges frame = WindowEdges(main);
    ::SetWindowPos(main, nullptr, 0, 0, frame[2] - frame[0] + 300, frame[3] - frame[1] + 200,
                   SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(RectIn(on.window.Item(IDC_RECORD_LIST), main), (Edges{10, 35, 385 + 300, 180 + 100}));
    EXPECT_EQ(RectIn(panel, main), (Edges{10, 185 + 100, 220 + 300, 320 + 200}));
    for (const HWND field : {on.dlg->Panel().m_labels[0].GetSafeHwnd(), on.dlg->Panel().m_edits[29].GetSafeHwnd()}) {
        const Edges edges = RectIn(field, CanvasOf(*on.dlg));
        EXPECT_EQ(edges[0], 5);
        EXPECT_EQ(edges[2], 180 + 300);
    }
    EXPECT_EQ(RectIn(combo, main), (Edges{combo0[0] + 300, combo0[1], combo0[2] + 300, combo0[3]}));
    EXPECT_EQ(RectIn(label, main), label0);
    EXPECT_EQ(RectIn(on.window.Item(IDC_LINK_LABEL), main),
              (Edges{link0[0], link0[1] + 200, link0[2], link0[3] + 200}));
    for (size_t i = 0; i < bottomRight.size(); ++i) {
        SCOPED_TRACE(bottomRight[i]);
        const Edges& b = buttons0[i];
        EXPECT_EQ(RectIn(on.window.Item(bottomRight[i]), main), (Edges{b[0] + 300, b[1] + 200, b[2] + 300, b[3] + 200}));
    }
    EXPECT_GT(static_cast<int>(::SendMessageA(on.window.Item(IDC_RECORD_LIST), LVM_GETCOUNTPERPAGE, 0, 0)), visibleRows0 + 4);
    // The panel's canvas spans the taller panel, and scrolling still reaches the last field.
    RECT canvas;
    ::GetClientRect(CanvasOf(*on.dlg), &canvas);
    EXPECT_GE(canvas.bottom, 320 + 200 - (185 + 100) - 2);
    ::SendMessageA(panel, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    RECT view;
    ::GetClientRect(panel, &view);
    const long lastEditBottom = RectIn(on.dlg->Panel().m_edits[29].GetSafeHwnd(), panel)[3];
    EXPECT_LE(lastEditBottom, view.bottom);
    EXPECT_GE(lastEditBottom, view.bottom - 15);  // no further down than the fields reach

    on.window.ChooseGroup(1);  // a re-created list stands at the grown place
    EXPECT_EQ(RectIn(on.window.Item(IDC_RECORD_LIST), main), (Edges{10, 35, 385 + 300, 180 + 100}));

    // Smaller than the template the frame does not go: the system asks the window how small it may be.
    MINMAXINFO limits{};
    ::SendMessageA(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, frame[2] - frame[0]);
    EXPECT_EQ(limits.ptMinTrackSize.y, frame[3] - frame[1]);

    // Maximised and restored: the same places as at that size.
    ::ShowWindow(main, SW_MAXIMIZE);
    EXPECT_TRUE(::IsZoomed(main));
    EXPECT_GT(RectIn(on.window.Item(IDC_RECORD_LIST), main)[2], 385 + 300);
    ::ShowWindow(main, SW_RESTORE);
    EXPECT_EQ(RectIn(on.window.Item(IDC_RECORD_LIST), main), (Edges{10, 35, 385 + 300, 180 + 100}));
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The size, place and maximised state reach the next start, through the
// user's settings and not the data folder; a place on no screen is brought
// back onto one; an unchanged window writes nothing.
TEST(MainWindowRoom, SizePlaceAndStateAreKeptForTheNextStart) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    PutGroups({{"A", GridGroup(2, 3)}});
    MainWindow window;
    HWND main = window.Open().GetSafeHwnd();
    const Edges first = WindowEdges(main);
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // At the template's size, on the centre of the screen.
    EXPECT_LE(std::abs((first[0] + first[2]) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((first[1] + first[3]) - (work.top + work.bottom)), 2);
    window.Close();
    HKEY key = nullptr;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, kWindowPlaceKey, 0, KEY_READ, &key), ERROR_SUCCESS);

    main = window.Open(true).GetSafeHwnd();
    const Edges moved = {work.left + 20, work.top + 30, work.left + 20 + (first[2] - first[0]) + 111,
                         work.top + 30 + (first[3] - first[1]) + 77};
    ::MoveWindow(main, moved[0], moved[1], moved[2] - moved[0], moved[3] - moved[1], TRUE);
    window.Close();
    const std::vector<std::string> files = TempFolder::Names();
    main = window.Open(true).GetSafeHwnd();
    EXPECT_EQ(WindowEdges(main), moved);
    EXPECT_FALSE(::IsZoomed(main));

    // Closed maximised: maximised again, also once the modal loop has shown
    // its dialog (as it does when it first runs out of messages); the title
    // bar's button restores it to the place it had before.
    ::ShowWindow(main, SW_MAXIMIZE);
    window.Close();
    main = window.Open(true).GetSafeHwnd();
    window.Pump();
    ::Sleep(100);  // the pump's own timer is not due: the loop finds no message waiting
    window.Pump();
    EXPECT_TRUE(::IsZoomed(main));
    ::SendMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    window.Pump();
    EXPECT_FALSE(::IsZoomed(main));
    EXPECT_EQ(WindowEdges(main), moved);
    EXPECT_EQ(TempFolder::Names(), files);  // nothing of it in the data folder

    // Far off every screen: back on the primary one, at its size.
    ::MoveWindow(main, -30000, -30000, moved[2] - moved[0], moved[3] - moved[1], TRUE);
    window.Close();
    main = window.Open(true).GetSafeHwnd();
    const Edges back = WindowEdges(main);
    EXPECT_EQ(back[2] - back[0], moved[2] - moved[0]);
    EXPECT_GE(back[0], work.left);
    EXPECT_GE(back[1], work.top);
    EXPECT_LE(back[2], work.right);
    EXPECT_LE(back[3], work.bottom);
    window.Close();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kWindowPlaceKey);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MainWindowRoom, AboutBoxOpensCentredOverTheMainWindow) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    MainWindow window;
    const HWND main = window.Open().GetSafeHwnd();
    Edges about{};
    ModalDialogs modal([&](CDialog& dialog) {
        about = WindowEdges(dialog.GetSafeHwnd());
        dialog.EndDialog(IDOK);
    });
    window.Click(IDC_ABOUT);
    const Edges over = WindowEdges(main);
    EXPECT_LE(std::abs((about[0] + about[2]) - (over[0] + over[2])), 2);
    EXPECT_LE(std::abs((about[1] + about[3]) - (over[1] + over[3])), 2);
}

// Answers the message box that is up, as its OK button does.
void CALLBACK AnswerTheBox(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (const HWND box = ::GetActiveWindow())
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// The group manager closed by Escape on a name it refuses (a real message box
// says why, owned by the closing manager): the main window is active again,
// the focus on "Группы...", and Tab moves it on inside the main window.
TEST(MainWindowRoom, AfterTheGroupManagerClosesOnARefusedNameTheKeyboardWorksInTheMainWindow) {
    TempFolder folder;
    PutGroups({{"A", GridGroup(2, 3)}});
    InitControlsOnce();
    // A real box, answered by a key once it is up.
    std::vector<std::string> texts;
    const MessageBoxHook previous = SetMessageBoxHook([&](HWND owner, const char* text, const char* caption, UINT type) {
        texts.push_back(text);
        ::SetTimer(nullptr, 0, 100, &AnswerTheBox);
        return ::MessageBoxA(owner, text, caption, type);
    });
    const auto dlg = std::make_unique<CMainDlg>();
    HWND mainWindow = nullptr, groupsButton = nullptr, active = nullptr, focus = nullptr, afterTab = nullptr;
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog& main) {
                                 mainWindow = main.GetSafeHwnd();
                                 groupsButton = main.GetDlgItem(IDC_GROUPS);
                                 ::SetFocus(main.GetDlgItem(IDC_GROUPS));
                                 ::SendMessageA(main.GetDlgItem(IDC_GROUPS), BM_CLICK, 0, 0);
                             },
                             [&](CDialog&) {
                                 active = ::GetActiveWindow();
                                 focus = ::GetFocus();
                                 PostKey(focus, VK_TAB);
                             },
                             [&](CDialog& main) {
                                 afterTab = ::IsChild(main.GetSafeHwnd(), ::GetFocus()) ? ::GetFocus() : nullptr;
                                 PostKey(main.GetSafeHwnd(), VK_ESCAPE, 0x1B);
                             },
                         }},
                        {IDD_EDIT_GROUP,
                         {
                             [&](CDialog& manager) {
                                 const HWND name = manager.GetDlgItem(IDC_GROUP_NAME);
                                 ::SetFocus(name);
                                 ::SetWindowTextA(name, "a/b");
                                 PostKey(name, VK_ESCAPE, 0x1B);
                             },
                         }}});
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    SetMessageBoxHook(previous);

    EXPECT_EQ(modal.opened, (std::vector<UINT>{IDD_MAIN_DIALOG, IDD_EDIT_GROUP}));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("нельзя использовать"), std::string::npos);
    EXPECT_EQ(active, mainWindow);
    EXPECT_EQ(focus, groupsButton);
    EXPECT_NE(afterTab, nullptr);  // still inside the main window
    EXPECT_NE(afterTab, focus);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"A"}));
}

// Ctrl+F opens the find window and then brings that one forward; F3 from the
// main window finds the next match of the last search, and from the find
// window too; the button opens a second window, offset from the first.
TEST(MainWindowRoom, F3FindsAgainAndCtrlFKeepsOneFindWindow) {
    GroupsOnScreen on({{"A", GridGroup(2, 6, [](int r, int c) { return c == 1 && r % 2 ? "иван" : CellLabel(r, c); })}});
    const HWND main = on.dlg->GetSafeHwnd();
    const auto ctrlF = [&](HWND target) {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        PostKey(target, 'F', 0x06);
        on.window.Pump();
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    };
    ::SetFocus(on.window.Item(IDC_RECORD_LIST));
    ctrlF(::GetFocus());
    const HWND find = FindWindowsOf(main).last;
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(find, IDC_FIND_TEXT));
    ::SetFocus(on.window.Item(IDC_RECORD_LIST));
    ctrlF(::GetFocus());
    EXPECT_EQ(FindWindowsOf(main).count, 1);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(find, IDC_FIND_TEXT));

    ::SetDlgItemTextA(find, IDC_FIND_TEXT, "ИВАН");
    ::SendMessageA(::GetDlgItem(find, IDC_FIND_NEXT), BM_CLICK, 0, 0);
    EXPECT_EQ(on.dlg->RecordList().GetSelectionMark(), 1);
    PostKey(::GetFocus(), VK_F3);  // the list has the focus after a find
    on.window.Pump();
    EXPECT_EQ(on.dlg->RecordList().GetSelectionMark(), 3);
    PostKey(::GetDlgItem(find, IDC_FIND_TEXT), VK_F3);
    on.window.Pump();
    EXPECT_EQ(on.dlg->RecordList().GetSelectionMark(), 5);
    EXPECT_EQ(PanelTexts(*on.dlg)[1], "иван");
    EXPECT_TRUE(on.boxes.boxes.empty());

    on.window.Click(IDC_FIND_RECORD);
    ASSERT_EQ(FindWindowsOf(main).count, 2);
    RECT a{}, b{};
    ::GetWindowRect(find, &a);
    for (HWND w = ::GetWindow(main, GW_HWNDFIRST); w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (w != find && ::GetWindow(w, GW_OWNER) == main && TextOf(w) == "Поиск записи")
            ::GetWindowRect(w, &b);
    EXPECT_NE(b.right, 0);
    EXPECT_FALSE(a.left == b.left && a.top == b.top);
}

// A stored width reaches the list as a column inserted at 150 whose width is
// then set: 0xFFFF fits the column to its texts, 0x8000 (negative as the list
// reads it) is the list's to decide but never a 32768-pixel column, an
// ordinary width is taken; saved as the list has it.
TEST(MainWindowRoom, StoredColumnWidthsReachTheListAsItTakesThem) {
    constexpr char kLongest[] = "a value well longer than the others";
    GroupFileData group = GridGroup(3, 3, [&](int r, int c) { return c == 0 && r == 1 ? kLongest : CellLabel(r, c); });
    group.widths = {0xFFFF, 0x8000, 90};
    GroupsOnScreen on({{"A", group}});
    CListCtrl& list = on.dlg->RecordList();
    // Set once the records are in, the fitting width is that of the longest text.
    const int longest = static_cast<int>(list.SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(kLongest)));
    EXPECT_GE(list.GetColumnWidth(0), longest);
    EXPECT_LE(list.GetColumnWidth(0), longest + 20);
    EXPECT_NE(list.GetColumnWidth(1), 0x8000);
    EXPECT_LT(list.GetColumnWidth(1), 0x8000);
    EXPECT_EQ(list.GetColumnWidth(2), 90);
    const int fitted = list.GetColumnWidth(0), second = list.GetColumnWidth(1);
    on.window.Close();
    group.widths = {fitted, second, 90};
    EXPECT_EQ(TempFolder::Get("A"), group.Bytes());
}

// While the keyboard is in the panel, the current row is drawn in the
// system's highlight colour, as while the list has the focus.
TEST(MainWindowRoom, TheCurrentRowKeepsTheHighlightWhileTypingInThePanel) {
    GroupsOnScreen on({{"A", GridGroup(2, 5)}});
    ClickRow(on.window, 2);
    const HWND list = on.window.Item(IDC_RECORD_LIST);
    const auto rowColour = [&] {
        RECT item{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageA(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
        ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        const HDC dc = ::GetDC(list);
        const COLORREF colour = ::GetPixel(dc, item.right - 5, (item.top + item.bottom) / 2);
        ::ReleaseDC(list, dc);
        return colour;
    };
    ::SetFocus(list);
    on.window.Pump();
    const COLORREF focused = rowColour();
    ::SetFocus(on.dlg->Panel().m_edits[1].GetSafeHwnd());
    on.window.Pump();
    EXPECT_EQ(rowColour(), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(focused, ::GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
