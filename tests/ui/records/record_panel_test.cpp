// The record panel on the real main window: where its pairs stand, how the
// scroll bar moves the canvas, what typing into a field stores, and that
// Enter and Escape in a field leave everything open.
#include "support/keyboard.h"
#include "support/message_boxes.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

constexpr int kPanelWidth = 210, kPanelHeight = 135;

HWND FieldLabel(CMainDlg& dlg, int i) { return dlg.Panel().m_labels[i].GetSafeHwnd(); }
HWND FieldEdit(CMainDlg& dlg, int i) { return dlg.Panel().m_edits[i].GetSafeHwnd(); }

int ChildCount(HWND parent) {
    int count = 0;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

void Scroll(CMainDlg& dlg, UINT code, UINT pos = 0) {
    dlg.Panel().SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), 0);
}

// The pixels that the screen shows in `window`'s client area, row by row.
std::vector<COLORREF> ShownPixels(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    const HDC dc = ::GetDC(window);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(window, dc);
    return pixels;
}

}  // namespace

TEST(RecordPanel, PairsStackDownTheCanvasAndStopAtThirtyProperties) {
    GroupsOnScreen on({{"p30", GridGroup(30, 1)}, {"p0", GridGroup(0, 0)}, {"p1", GridGroup(1, 1)}, {"p3", GridGroup(3, 1)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const HWND canvas = CanvasOf(dlg);
    const auto panelFont = dlg.Panel().SendMessage(WM_GETFONT);
    ASSERT_NE(panelFont, 0);

    for (const int i : {0, 1, 29}) {
        SCOPED_TRACE("pair " + std::to_string(i));
        const HWND label = FieldLabel(dlg, i);
        const HWND edit = FieldEdit(dlg, i);
        EXPECT_EQ(::GetParent(label), canvas);
        EXPECT_EQ(::GetParent(edit), canvas);
        EXPECT_EQ(RectIn(label, canvas), (Edges{5, 30 * i, 180, 30 * i + 15}));
        EXPECT_EQ(RectIn(edit, canvas), (Edges{5, 30 * i + 15, 180, 30 * i + 30}));

        EXPECT_STRCASEEQ(ClassOf(label).c_str(), "Static");
        EXPECT_EQ(::GetWindowLongPtrA(label, GWL_STYLE), WS_CHILD | WS_VISIBLE | SS_SIMPLE);
        EXPECT_EQ(::GetWindowLongPtrA(label, GWL_EXSTYLE), 0);
        EXPECT_EQ(::GetDlgCtrlID(label), 0xFFFF);
        EXPECT_EQ(StdString(dlg.Panel().m_labels[i].GetWindowText()), "P" + std::to_string(i));
        EXPECT_EQ(::SendMessageA(label, WM_GETFONT, 0, 0), panelFont);

        EXPECT_STRCASEEQ(ClassOf(edit).c_str(), "Edit");
        EXPECT_EQ(::GetWindowLongPtrA(edit, GWL_STYLE), WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL);
        EXPECT_EQ(::GetWindowLongPtrA(edit, GWL_EXSTYLE), 0);
        EXPECT_EQ(::GetDlgCtrlID(edit), 1024 + i);
        EXPECT_EQ(::SendMessageA(edit, WM_GETFONT, 0, 0), panelFont);
    }
    EXPECT_EQ(EdgesOf(g_fieldRect), (Edges{5, 900, 180, 915}));
    EXPECT_EQ(ChildCount(canvas), 60);

    // A 31st pair has no slot: nothing is created and the layout stays.
    dlg.Panel().AddField("P30");
    EXPECT_EQ(dlg.Panel().m_fieldCount, 30);
    EXPECT_EQ(EdgesOf(g_fieldRect), (Edges{5, 900, 180, 915}));
    EXPECT_EQ(ChildCount(canvas), 60);

    // Other groups rebuild the pairs from the top.
    const std::map<int, int> groupOfPairs = {{0, 1}, {1, 2}, {3, 3}, {30, 0}};
    for (const auto& [pairs, group] : groupOfPairs) {
        SCOPED_TRACE(std::to_string(pairs) + " pairs");
        window.ChooseGroup(group);
        EXPECT_EQ(dlg.Panel().m_fieldCount, pairs);
        EXPECT_EQ(ChildCount(canvas), 2 * pairs);
        EXPECT_EQ(EdgesOf(g_fieldRect), (Edges{5, 30 * pairs, 180, 30 * pairs + 15}));
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The canvas for a scroll message, in the panel's client pixels. The canvas
// is first put at a place no scroll gives, to show whether the message moved it.
TEST(RecordPanel, ScrollMessagesPlaceTheCanvasForThePosition) {
    constexpr int kNotMoved = -1;
    struct Case {
        int properties;
        int start;  // the position a thumb message sets first
        UINT code;
        UINT pos;
        int position;  // the scroll position afterwards
        int offset;    // how far the canvas stands above the panel's top, or kNotMoved
    };
    const Case cases[] = {
        // 3 pairs fit inside the panel: the position moves, the canvas never.
        {3, 50, SB_THUMBPOSITION, 0, 0, kNotMoved},
        {3, 50, SB_THUMBPOSITION, 5, 5, kNotMoved},
        {3, 50, SB_THUMBPOSITION, 10, 10, kNotMoved},
        {3, 50, SB_THUMBPOSITION, 100, 100, kNotMoved},
        {3, 0, SB_LINEUP, 0, 0, kNotMoved},
        {3, 100, SB_LINEDOWN, 0, 100, kNotMoved},
        // 4 pairs fill it exactly: factor 0, the canvas is placed at the top.
        {4, 50, SB_THUMBPOSITION, 0, 0, 0},
        {4, 50, SB_THUMBPOSITION, 5, 5, 0},
        {4, 50, SB_THUMBPOSITION, 10, 10, 0},
        {4, 50, SB_THUMBPOSITION, 100, 100, 0},
        {4, 0, SB_LINEUP, 0, 0, 0},
        {4, 100, SB_LINEDOWN, 0, 100, 0},
        // 7 pairs: the single-precision factor lies just below 0.9.
        {7, 50, SB_THUMBPOSITION, 0, 0, 0},
        {7, 50, SB_THUMBPOSITION, 5, 5, 4},
        {7, 50, SB_THUMBPOSITION, 10, 10, 8},
        {7, 50, SB_THUMBPOSITION, 100, 100, 89},
        {7, 0, SB_LINEUP, 0, 0, 0},
        {7, 100, SB_LINEDOWN, 0, 100, 89},
        // 10 pairs: just below 1.8.
        {10, 50, SB_THUMBPOSITION, 0, 0, 0},
        {10, 50, SB_THUMBPOSITION, 5, 5, 8},
        {10, 50, SB_THUMBPOSITION, 10, 10, 17},
        {10, 50, SB_THUMBPOSITION, 100, 100, 179},
        {10, 0, SB_LINEUP, 0, 0, 0},
        {10, 100, SB_LINEDOWN, 0, 100, 179},
        // 30 pairs: just above 7.8.
        {30, 50, SB_THUMBPOSITION, 0, 0, 0},
        {30, 50, SB_THUMBPOSITION, 5, 5, 39},
        {30, 50, SB_THUMBPOSITION, 10, 10, 78},
        {30, 50, SB_THUMBPOSITION, 100, 100, 780},
        {30, 0, SB_LINEUP, 0, 0, 0},
        {30, 100, SB_LINEDOWN, 0, 100, 780},
        {30, 5, SB_LINEDOWN, 0, 6, 46},
        {30, 5, SB_PAGEUP, 0, 4, 31},
        {30, 5, SB_PAGEDOWN, 0, 6, 46},
        {30, 5, SB_THUMBTRACK, 50, 50, 390},
        {30, 10, SB_ENDSCROLL, 0, 10, 78},
        {30, 50, SB_THUMBPOSITION, 150, 100, 780},
    };
    const std::map<int, int> groupOf = {{3, 0}, {4, 1}, {7, 2}, {10, 3}, {30, 4}};
    GroupsOnScreen on({{"p3", GridGroup(3, 1)},
                       {"p4", GridGroup(4, 1)},
                       {"p7", GridGroup(7, 1)},
                       {"p10", GridGroup(10, 1)},
                       {"p30", GridGroup(30, 1)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const HWND panel = dlg.Panel().GetSafeHwnd();
    const HWND canvas = CanvasOf(dlg);
    ASSERT_EQ(RectIn(panel, dlg.GetSafeHwnd()), (Edges{10, 185, 10 + kPanelWidth, 185 + kPanelHeight}));
    EXPECT_EQ(RectIn(canvas, panel), (Edges{0, 0, kPanelWidth, kPanelHeight}));

    int open = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.properties) + " properties, from " + std::to_string(c.start) + ", code " +
                     std::to_string(c.code) + ", pos " + std::to_string(c.pos));
        if (c.properties != open) {
            window.ChooseGroup(groupOf.at(c.properties));
            open = c.properties;
        }
        ASSERT_EQ(dlg.Panel().m_fieldCount, c.properties);
        Scroll(dlg, SB_THUMBPOSITION, static_cast<UINT>(c.start));
        ::MoveWindow(canvas, 0, -3, kPanelWidth, 150, TRUE);
        Scroll(dlg, c.code, c.pos);
        EXPECT_EQ(::GetScrollPos(panel, SB_VERT), c.position);
        const Edges expected = c.offset == kNotMoved ? Edges{0, -3, kPanelWidth, 147}
                                                     : Edges{0, -c.offset, kPanelWidth, kPanelHeight};
        EXPECT_EQ(RectIn(canvas, panel), expected);
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
}

TEST(RecordPanel, AnotherGroupsPairsStartAtTheTopWithEmptyFieldsWhenItHasNoRecords) {
    GroupsOnScreen on({{"p30", GridGroup(30, 2)}, {"p3", GridGroup(3, 0)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const HWND panel = dlg.Panel().GetSafeHwnd();
    const HWND canvas = CanvasOf(dlg);
    EXPECT_EQ(PanelTexts(dlg)[29], "r0c29");

    Scroll(dlg, SB_THUMBPOSITION, 100);
    ASSERT_EQ(RectIn(canvas, panel), (Edges{0, -780, kPanelWidth, kPanelHeight}));
    window.ChooseGroup(1);
    EXPECT_EQ(::GetScrollPos(panel, SB_VERT), 0);
    EXPECT_EQ(RectIn(canvas, panel), (Edges{0, 0, kPanelWidth, kPanelHeight}));
    EXPECT_EQ(RectIn(FieldLabel(dlg, 0), panel), (Edges{5, 0, 180, 15}));
    EXPECT_EQ(PanelTexts(dlg), (std::vector<std::string>{"", "", ""}));
    // A pair added while there is no record (as the property editor adds one) is read-only too.
    dlg.Panel().AddField("P3");
    EXPECT_NE(::GetWindowLongPtrA(FieldEdit(dlg, 3), GWL_STYLE) & ES_READONLY, 0);

    // Pairs that fit never move the canvas, but the position still goes back to 0.
    Scroll(dlg, SB_THUMBPOSITION, 100);
    ASSERT_EQ(::GetScrollPos(panel, SB_VERT), 100);
    window.ChooseGroup(0);
    EXPECT_EQ(::GetScrollPos(panel, SB_VERT), 0);
    EXPECT_EQ(RectIn(canvas, panel), (Edges{0, 0, kPanelWidth, kPanelHeight}));
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A group with as many properties as the open one keeps the pairs' windows:
// they show its own names and values, and nothing typed in the other group can
// be undone into it.
TEST(RecordPanel, AGroupWithAsManyPropertiesShowsItsNamesAndValuesWithNothingToUndo) {
    const GroupFileData people{{{"Имя", 0}, {"Телефон", 0}}, {{"Анна", "123"}}, {90, 90}};
    const GroupFileData places{{{"Город", 0}, {"Улица", 0}}, {{"Осло", "Главная"}}, {90, 90}};
    GroupsOnScreen on({{"people", people}, {"places", places}});
    CMainDlg& dlg = *on.dlg;
    const HWND edit = FieldEdit(dlg, 0);
    PostTyping(edit, "я");
    PumpMessages();
    ASSERT_EQ(PanelTexts(dlg)[0], "яАнна");  // typed where the caret stood
    ASSERT_NE(::SendMessageA(edit, EM_CANUNDO, 0, 0), 0);

    on.window.ChooseGroup(1);
    EXPECT_EQ(TextOf(FieldLabel(dlg, 0)), "Город");
    EXPECT_EQ(TextOf(FieldLabel(dlg, 1)), "Улица");
    EXPECT_EQ(PanelTexts(dlg), (std::vector<std::string>{"Осло", "Главная"}));
    EXPECT_EQ(ChildCount(CanvasOf(dlg)), 4);
    EXPECT_EQ(::SendMessageA(FieldEdit(dlg, 0), EM_CANUNDO, 0, 0), 0);
    EXPECT_EQ(EdgesOf(g_fieldRect), (Edges{5, 60, 180, 75}));
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A label keeps its window across a switch and takes the new name: a shorter
// name must not be drawn over what is left of the longer one. What the screen
// shows of the canvas after the switch is what a full redraw of it shows.
TEST(RecordPanel, ShorterNamesAfterASwitchLeaveNothingOfTheLongerOnes) {
    const GroupFileData longNames{{{"Очень длинное имя свойства", 0}, {"Ещё одно длинное имя", 0}}, {{"1", "2"}}, {90, 90}};
    const GroupFileData shortNames{{{"Имя", 0}, {"Дом", 0}}, {{"3", "4"}}, {90, 90}};
    GroupsOnScreen on({{"long", longNames}, {"short", shortNames}});
    const HWND main = on.dlg->GetSafeHwnd();
    const HWND canvas = CanvasOf(*on.dlg);
    ::ShowWindow(main, SW_SHOWNA);
    ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<COLORREF> before = ShownPixels(canvas);

    on.window.ChooseGroup(1);
    ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<COLORREF> shown = ShownPixels(canvas);
    ::RedrawWindow(canvas, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<COLORREF> redrawn = ShownPixels(canvas);
    EXPECT_NE(before, redrawn) << "the screen shows no change of names: the check would see nothing";
    EXPECT_TRUE(shown == redrawn) << "the canvas after the switch differs from its full redraw";
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Typing into edit 3: every change lands in the current record, in the store
// and in the list, and nowhere else.
TEST(RecordPanel, TypingStoresEveryChangeIntoTheCurrentRecord) {
    struct Case {
        const char* what;
        int group;    // 0: ten records, 1: none
        int clicked;  // the row clicked after the load, -1: none
        int stored;   // the row that takes the text, -1: nothing is stored
    };
    const Case cases[] = {
        {"item 7 clicked", 0, 7, 7},
        {"as loaded", 0, -1, 0},
        {"empty list", 1, -1, -1},
    };
    GroupsOnScreen on({{"ten", GridGroup(5, 10)}, {"none", GridGroup(5, 0)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.ChooseGroup(c.group);  // a fresh list, record 0 current
        if (c.clicked >= 0)
            ClickRow(window, c.clicked);
        const int rows = dlg.RecordList().GetItemCount() > 0 ? dlg.RecordList().GetItemCount() : 1;
        std::vector<std::vector<std::string>> before;
        for (int r = 0; r < rows; ++r)
            before.push_back(StoreRow(dlg, r));

        for (const std::string text : {"a", "ab", "abc", "", "Иван"}) {
            SCOPED_TRACE("typed \"" + text + "\"");
            TypeIntoField(dlg, 3, text);
            EXPECT_EQ(StdString(dlg.Panel().m_edits[3].GetWindowText()), text);
            auto expected = before;
            if (c.stored >= 0) {
                expected[c.stored][3] = text;
                EXPECT_EQ(StdString(dlg.RecordList().GetItemText(c.stored, 3)), text);
            }
            for (int r = 0; r < rows; ++r)
                EXPECT_EQ(StoreRow(dlg, r), expected[r]) << "row " << r;
        }
        EXPECT_EQ(dlg.RecordList().GetItemCount(), dlg.RecordList().GetItemCount());
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Enter and Escape typed into a field pass through the main window's own
// modal loop; neither hides the canvas nor ends the main window.
TEST(RecordPanel, EnterAndEscapeInAFieldLeaveTheCanvasAndTheMainWindowOpen) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    PutGroups({{"A", GridGroup(2, 1)}});
    InitControlsOnce();
    auto dlg = std::make_unique<CMainDlg>();  // the store is too big for the stack
    bool focusTaken = false, canvasVisible = false, panelVisible = false, mainVisible = false;
    std::string editText;
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog&) {
                                 const HWND edit = FieldEdit(*dlg, 0);
                                 TypeIntoField(*dlg, 0, "");
                                 ::SetFocus(edit);
                                 focusTaken = ::GetFocus() == edit;
                                 PostTyping(edit, "x");
                                 PostKey(edit, VK_RETURN, '\r');
                                 PostTyping(edit, "y");
                                 PostKey(edit, VK_ESCAPE, 0x1B);
                                 PostTyping(edit, "z");
                             },
                             [&](CDialog& main) {
                                 canvasVisible = ::IsWindowVisible(CanvasOf(*dlg)) != FALSE;
                                 panelVisible = ::IsWindowVisible(dlg->Panel().GetSafeHwnd()) != FALSE;
                                 mainVisible = ::IsWindowVisible(main.GetSafeHwnd()) != FALSE;
                                 editText = StdString(dlg->Panel().m_edits[0].GetWindowText());
                             },
                         }}});
    EXPECT_EQ(dlg->DoModal(), ModalDialogs::kEndedByScript) << "the main window ended before the check";

    EXPECT_TRUE(focusTaken);
    EXPECT_TRUE(canvasVisible);
    EXPECT_TRUE(panelVisible);
    EXPECT_TRUE(mainVisible);
    EXPECT_EQ(editText, "xyz");  // the keys did reach the field
    EXPECT_EQ(StdString(dlg->Store().m_records[0][0]), "xyz");
    EXPECT_TRUE(boxes.boxes.empty());
}

// With no record to write into (the last one deleted, a group without
// records) the panel's edits are empty and read-only: keys typed there show
// nothing and change no slot and no file. Once a record is added they take
// what is typed.
TEST(RecordPanel, TypingWithNoRecordShowsAndChangesNothing) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    PutGroups({{"A", GridGroup(2, 1)}, {"B", GridGroup(2, 0)}});
    InitControlsOnce();
    const auto dlg = std::make_unique<CMainDlg>();  // the store is too big for the stack
    struct Seen {
        std::string typed;
        std::vector<std::string> shown, row0Before, row0After;
        bool readOnly = false;
        int records = -1;
    };
    std::vector<Seen> seen;
    const auto typeInto = [&](int field, const std::string& text) {
        Seen probe;
        probe.typed = text;
        probe.row0Before = StoreRow(*dlg, 0);
        seen.push_back(probe);
        const HWND edit = FieldEdit(*dlg, field);
        ::SetFocus(edit);
        PostTyping(edit, text);
    };
    const auto look = [&] {
        Seen& probe = seen.back();
        probe.readOnly = (::GetWindowLongPtrA(FieldEdit(*dlg, 0), GWL_STYLE) & ES_READONLY) != 0;
        probe.shown = PanelTexts(*dlg);
        probe.records = dlg->RecordList().GetItemCount();
        probe.row0After = StoreRow(*dlg, 0);
    };
    const auto send = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        ::SendMessageA(window, message, wParam, lParam);
    };
    ModalDialogs modal({{IDD_MAIN_DIALOG,
                         {
                             [&](CDialog& main) {  // A's only record deleted
                                 send(::GetDlgItem(main.GetSafeHwnd(), IDC_DELETE_RECORD), BM_CLICK, 0, 0);
                                 typeInto(0, "ёжик");
                             },
                             [&](CDialog& main) {  // B, a group without records
                                 look();
                                 const HWND combo = ::GetDlgItem(main.GetSafeHwnd(), IDC_GROUP_COMBO);
                                 send(combo, CB_SETCURSEL, 1, 0);
                                 send(main.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK),
                                      reinterpret_cast<LPARAM>(combo));
                                 typeInto(1, "Сибирь");
                             },
                             [&](CDialog& main) {  // a record added to B
                                 look();
                                 send(::GetDlgItem(main.GetSafeHwnd(), IDC_ADD_RECORD), BM_CLICK, 0, 0);
                                 typeInto(1, "Я");
                             },
                             [&](CDialog& main) {
                                 look();
                                 PostKey(main.GetSafeHwnd(), VK_ESCAPE, 0x1B);
                             },
                         }}});
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);

    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("typed " + seen[i].typed);
        EXPECT_TRUE(seen[i].readOnly);
        EXPECT_EQ(seen[i].shown, (std::vector<std::string>{"", ""}));
        EXPECT_EQ(seen[i].records, 0);
        // Row 0 still holds the deleted record's texts, and typing did not touch them.
        EXPECT_EQ(seen[i].row0Before, (std::vector<std::string>{"r0c0", "r0c1"}));
        EXPECT_EQ(seen[i].row0After, seen[i].row0Before);
    }
    EXPECT_FALSE(seen[2].readOnly);
    EXPECT_EQ(seen[2].shown, (std::vector<std::string>{"New Record", "Я"}));
    EXPECT_EQ(seen[2].records, 1);

    EXPECT_EQ(TempFolder::Get("A"), GridGroup(2, 0).Bytes());
    GroupFileData b = GridGroup(2, 0);
    b.records = {{"New Record", "Я"}};
    EXPECT_EQ(TempFolder::Get("B"), b.Bytes());
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"A", "B", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// The panel's fields are part of the main window's tab order, right after the
// record list: Tab goes from the list into the first field, through the
// fields and on to the button after the panel; Shift+Tab comes back the same
// way. Keys go through the main window's real modal loop.
TEST(RecordPanel, TabReachesTheFieldsFromTheListAndLeavesAfterTheLast) {
    GroupsOnScreen on({{"A", GridGroup(3, 2)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const HWND list = window.Item(IDC_RECORD_LIST);
    ::SetFocus(list);
    window.Pump();
    const auto press = [&](bool shift) {
        std::optional<HeldShift> held;
        if (shift)
            held.emplace();
        PostKey(::GetFocus(), VK_TAB, '\t');
        window.Pump();
        return ::GetFocus();
    };
    EXPECT_EQ(press(false), FieldEdit(dlg, 0));
    EXPECT_EQ(press(false), FieldEdit(dlg, 1));
    EXPECT_EQ(press(false), FieldEdit(dlg, 2));
    EXPECT_EQ(press(false), window.Item(IDC_RECORD_PROPERTIES));  // out of the panel
    EXPECT_EQ(press(true), FieldEdit(dlg, 2));
    EXPECT_EQ(press(true), FieldEdit(dlg, 1));
    EXPECT_EQ(press(true), FieldEdit(dlg, 0));
    EXPECT_EQ(press(true), list);  // and back out at the top
    EXPECT_TRUE(window.Running()) << "a key meant for the panel ended the main window";
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A field that takes the focus is scrolled into view, and what is typed there
// lands in the current record.
TEST(RecordPanel, FieldReachedByTabIsScrolledIntoViewAndTakesTyping) {
    GroupsOnScreen on({{"A", GridGroup(30, 3)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    ClickRow(window, 1);
    ::SetFocus(FieldEdit(dlg, 7));
    window.Pump();
    PostKey(::GetFocus(), VK_TAB, '\t');
    window.Pump();
    ASSERT_EQ(::GetFocus(), FieldEdit(dlg, 8));

    RECT view;
    ::GetClientRect(dlg.Panel().GetSafeHwnd(), &view);
    const Edges edit = RectIn(FieldEdit(dlg, 8), dlg.Panel().GetSafeHwnd());
    const Edges label = RectIn(FieldLabel(dlg, 8), dlg.Panel().GetSafeHwnd());
    EXPECT_GE(label[1], 0) << "the label stands above the panel's view";
    EXPECT_LE(edit[3], view.bottom) << "the field stands below the panel's view";
    EXPECT_GT(dlg.Panel().GetScrollPos(SB_VERT), 0) << "the scroll bar does not follow";

    PostTyping(::GetFocus(), "Тверь");  // Tab selected the whole value: typing replaces it
    window.Pump();
    EXPECT_EQ(ListRow(dlg, 1)[8], "Тверь");
    window.Close();
    GroupFileData expected = GridGroup(30, 3);
    expected.records[1][8] = "Тверь";
    EXPECT_EQ(TempFolder::Get("A"), expected.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The wheel turned over the panel scrolls it, by about a field a line, also
// while the focus is elsewhere (in the list); turned back it comes back.
TEST(RecordPanel, WheelOverThePanelScrollsIt) {
    GroupsOnScreen on({{"A", GridGroup(30, 3)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const HWND panel = dlg.Panel().GetSafeHwnd();
    RECT area;
    ::GetWindowRect(panel, &area);
    const LPARAM over = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    ::SetFocus(window.Item(IDC_RECORD_LIST));
    const auto canvasTop = [&] { return RectIn(CanvasOf(dlg), panel)[1]; };
    ASSERT_EQ(canvasTop(), 0);

    ::PostMessageA(window.Item(IDC_RECORD_LIST), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), over);
    window.Pump();
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int down = -canvasTop();
    EXPECT_GT(down, 0) << "the wheel did not scroll the panel";
    EXPECT_NEAR(down, static_cast<int>(lines) * 30, 8) << "a line of the wheel is about a field";
    EXPECT_GT(dlg.Panel().GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(::GetFocus(), window.Item(IDC_RECORD_LIST));

    ::PostMessageA(FieldEdit(dlg, 0), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), over);
    window.Pump();
    EXPECT_EQ(canvasTop(), 0);
    EXPECT_EQ(dlg.Panel().GetScrollPos(SB_VERT), 0);
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The wheel over the list scrolls the current row out of view; a key typed
// into the panel, which writes into that record, brings its row back.
TEST(RecordPanel, TypingBringsTheCurrentRowBackIntoView) {
    GroupsOnScreen on({{"A", GridGroup(3, 60)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    const HWND list = window.Item(IDC_RECORD_LIST);
    ClickRow(window, 2);
    const auto inView = [&] {
        const int top = static_cast<int>(::SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
        const int rows = static_cast<int>(::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
        return top <= 2 && 2 < top + rows;
    };
    ASSERT_TRUE(inView());
    RECT area;
    ::GetWindowRect(list, &area);
    const LPARAM over = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    for (int notch = 0; notch < 10 && inView(); ++notch) {
        ::PostMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), over);
        window.Pump();
    }
    ASSERT_FALSE(inView()) << "the wheel did not scroll the row away";

    const HWND edit = FieldEdit(dlg, 1);
    ::SetFocus(edit);
    PostKey(edit, VK_END);
    PostTyping(edit, "ж");
    window.Pump();
    EXPECT_EQ(StoreRow(dlg, 2)[1], "r2c1ж");
    EXPECT_TRUE(inView());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

