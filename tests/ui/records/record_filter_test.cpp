// The filter of the record list: the records with a value that holds the
// text typed, letter case aside and ё as е, in the order the list shows; the
// row above the list only while it is in use; typing, delete, add and find on
// what the list shows; the store and the group file as they were entered.
#include "support/keyboard.h"
#include "support/record_views.h"
#include "ui/dialogs/find_record_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Names and towns, in the order entered: "ел" is in Ёлка (as ё), Елец and Павел.
GroupFileData People() {
    return GroupFileData{{{"Имя", 0}, {"Город", 0}},
                         {{"Анна", "Москва"},
                          {"Ёлка", "Тверь"},
                          {"Борис", "Елец"},
                          {"Глеб", "Казань"},
                          {"Павел", "Москва"},
                          {"Вера", "Тула"}},
                         {120, 120}};
}

HWND FilterBox(HWND main) { return ::GetDlgItem(main, IDC_FILTER_TEXT); }

std::string CountShown(HWND main) {
    char text[64] = {};
    ::GetDlgItemTextA(main, IDC_FILTER_COUNT, text, sizeof text);
    return text;
}

bool RowShown(HWND main) { return ::IsWindowVisible(FilterBox(main)) != FALSE; }

// Ctrl+E as the keyboard sends it with a Russian layout: the key, then its letter.
void PostCtrlE(MainWindow& window, HWND target) {
    const HeldControl control;
    PostKey(target, 'E', '\xF3');  // "у"
    window.Pump();
}

// The name of the current record, as the panel shows it and the list marks it.
std::string Current(CMainDlg& dlg) {
    const int item = dlg.RecordList().GetSelectionMark();
    const std::string shown = PanelTexts(dlg)[0];
    EXPECT_EQ(item >= 0 ? ListRow(dlg, item)[0] : "", shown);
    return shown;
}

// Typed key by key through the main window's modal loop: the list narrows as
// the text grows; Escape clears the text, then closes the row, and only an
// Escape with the keyboard elsewhere ends the main window, saving as it was.
TEST(RecordFilter, TypedTextNarrowsTheListAndEscapeClearsThenClosesIt) {
    GroupsOnScreen on({{"A", People()}});
    const HWND main = on.dlg->GetSafeHwnd();
    const HWND list = on.window.Item(IDC_RECORD_LIST);
    EXPECT_EQ(FilterBox(main), nullptr) << "no filter row before it is asked for";
    ::SetFocus(list);

    PostCtrlE(on.window, list);
    ASSERT_NE(FilterBox(main), nullptr);
    EXPECT_TRUE(RowShown(main));
    EXPECT_EQ(::GetFocus(), FilterBox(main));
    EXPECT_EQ(TextOf(FilterBox(main)), "") << "the letter under Ctrl+E is not typed";
    EXPECT_EQ(CountShown(main), "показано 6 из 6");
    const Edges box = RectIn(FilterBox(main), main);
    const Edges listUnder = RectIn(list, main);
    EXPECT_EQ(box[1], 35);
    EXPECT_GT(listUnder[1], box[3]);
    EXPECT_EQ(listUnder[3], 180);

    PostTyping(FilterBox(main), "е");
    on.window.Pump();
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Ёлка", "Борис", "Глеб", "Павел", "Вера"}));
    EXPECT_EQ(CountShown(main), "показано 5 из 6");
    EXPECT_EQ(Current(*on.dlg), "Ёлка") << "Анна is not shown: the first shown record is current";
    PostTyping(FilterBox(main), "Л");
    on.window.Pump();
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Ёлка", "Борис", "Павел"}));
    EXPECT_EQ(CountShown(main), "показано 3 из 6");
    EXPECT_EQ(Current(*on.dlg), "Ёлка");

    PostTyping(FilterBox(main), "ь");
    on.window.Pump();
    EXPECT_EQ(ListFirstColumn(*on.dlg), Names{});
    EXPECT_EQ(CountShown(main), "показано 0 из 6");
    EXPECT_EQ(Current(*on.dlg), "");

    PostKey(FilterBox(main), VK_ESCAPE, 0x1B);
    on.window.Pump();
    EXPECT_TRUE(on.window.Running());
    EXPECT_TRUE(RowShown(main));
    EXPECT_EQ(TextOf(FilterBox(main)), "");
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Анна", "Ёлка", "Борис", "Глеб", "Павел", "Вера"}));
    EXPECT_EQ(CountShown(main), "показано 6 из 6");

    PostKey(FilterBox(main), VK_ESCAPE, 0x1B);
    on.window.Pump();
    EXPECT_TRUE(on.window.Running());
    EXPECT_FALSE(RowShown(main));
    EXPECT_EQ(RectIn(list, main), (Edges{10, 35, 385, 180}));
    EXPECT_EQ(::GetFocus(), list);

    PostKey(list, VK_ESCAPE, 0x1B);
    on.window.Pump();
    EXPECT_FALSE(on.window.Running());
    EXPECT_EQ(TempFolder::Get("A"), People().Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Posts the right button's press and release over list item `item`, then the
// keys that choose the menu's item `downs` places down.
void ChooseFromListMenu(MainWindow& window, HWND list, int item, int downs) {
    RECT row = {LVIR_LABEL, 0, 0, 0};
    ::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    ::PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
    ::PostMessageA(list, WM_RBUTTONUP, 0, at);
    for (int i = 0; i < downs; ++i)
        PostKey(list, VK_DOWN);
    PostKey(list, VK_RETURN);
    window.Pump();
}

// Sorted, then filtered (opened from the list's menu): the rows in the sort's
// order; a click, typing, delete, add and find act on the rows shown; a record
// added stays shown until the text changes; the file keeps the order entered.
TEST(RecordFilter, FilterAndSortComposeAndEditsReachTheRecordsShown) {
    GroupsOnScreen on({{"A", People()}});
    const HWND main = on.dlg->GetSafeHwnd();
    const HWND list = on.window.Item(IDC_RECORD_LIST);
    ClickHeader(main, 0);
    ASSERT_EQ(ListFirstColumn(*on.dlg), (Names{"Анна", "Борис", "Вера", "Глеб", "Ёлка", "Павел"}));

    ChooseFromListMenu(on.window, list, 0, 4);  // "Фильтр"
    ASSERT_TRUE(RowShown(main));
    EXPECT_EQ(::GetFocus(), FilterBox(main));
    PostTyping(FilterBox(main), "ел");
    on.window.Pump();
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Борис", "Ёлка", "Павел"}));

    ClickRow(on.window, 0);
    EXPECT_EQ(Current(*on.dlg), "Борис");
    TypeIntoField(*on.dlg, 1, "Елец-2");
    EXPECT_EQ(ListRow(*on.dlg, 0), (Names{"Борис", "Елец-2"}));
    EXPECT_EQ(StoreRow(*on.dlg, 2), (Names{"Борис", "Елец-2"}));

    ClickRow(on.window, 1);
    on.window.Click(IDC_DELETE_RECORD);
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Борис", "Павел"}));
    EXPECT_EQ(Current(*on.dlg), "Павел") << "the row that took the deleted one's place";
    EXPECT_EQ(CountShown(main), "показано 2 из 5");

    on.window.Click(IDC_ADD_RECORD);
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Борис", "Павел", "New Record"}));
    EXPECT_EQ(Current(*on.dlg), "New Record");
    EXPECT_EQ(CountShown(main), "показано 3 из 6");

    // Find goes down the rows shown: "о" is in Москва of Анна too, who is not shown.
    g_lastFoundRow = -1;
    g_lastSearch = {"о", false, false, true};
    Names found;
    for (int i = 0; i < 2; ++i) {
        PostKey(list, VK_F3);
        on.window.Pump();
        found.push_back(Current(*on.dlg));
    }
    EXPECT_EQ(found, (Names{"Борис", "Павел"}));

    // Another text: the new record, which does not hold it, is no longer shown.
    ::SetFocus(FilterBox(main));
    PostKey(FilterBox(main), VK_END);
    PostKey(FilterBox(main), VK_BACK);  // the loop's translation makes its character
    on.window.Pump();
    EXPECT_EQ(TextOf(FilterBox(main)), "е");
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"Борис", "Вера", "Глеб", "Павел"}));
    EXPECT_EQ(Current(*on.dlg), "Павел") << "the current record stays current while it is shown";

    on.window.Close();
    GroupFileData expected = People();
    expected.records = {{"Анна", "Москва"},  {"Борис", "Елец-2"}, {"Глеб", "Казань"},
                        {"Павел", "Москва"}, {"Вера", "Тула"},    {"New Record", ""}};
    EXPECT_EQ(TempFolder::Get("A"), expected.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A switch of group closes the filter: the other group's records all shown,
// the list back at its place, and the row opened again starts empty.
TEST(RecordFilter, ASwitchOfGroupClosesTheFilter) {
    GroupsOnScreen on({{"A", People()}, {"B", GridGroup(2, 4)}});
    const HWND main = on.dlg->GetSafeHwnd();
    PostCtrlE(on.window, on.window.Item(IDC_RECORD_LIST));
    PostTyping(FilterBox(main), "ел");
    on.window.Pump();
    ASSERT_EQ(on.dlg->RecordList().GetItemCount(), 3);

    on.window.ChooseGroup(1);
    EXPECT_FALSE(RowShown(main));
    EXPECT_EQ(on.dlg->RecordList().GetItemCount(), 4);
    EXPECT_EQ(RectIn(on.window.Item(IDC_RECORD_LIST), main), (Edges{10, 35, 385, 180}));

    PostCtrlE(on.window, on.window.Item(IDC_GROUP_COMBO));
    EXPECT_TRUE(RowShown(main));
    EXPECT_EQ(TextOf(FilterBox(main)), "");
    EXPECT_EQ(CountShown(main), "показано 4 из 4");
    on.window.Close();
    EXPECT_EQ(TempFolder::Get("A"), People().Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

}  // namespace
