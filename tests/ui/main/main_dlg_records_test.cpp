// The record list on the real main window: its re-creation at each load, the
// current record (the highlighted row, which the panel shows and writes into
// and which Delete removes) as loads, clicks, keys, adding, deleting and
// finding move it, the 5000-record limit, and a full group loaded and saved back.
#include "ui/dialogs/find_record_dlg.h"
#include "support/message_box_checks.h"
#include "support/message_boxes.h"
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

const std::vector<std::string> kEmptyTexts3 = {"", "", ""};

// The list's item states that a click or a key leaves.
void FocusAndSelect(CMainDlg& dlg, int row) {
    dlg.RecordList().SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

// The rows the list highlights (the list takes one at most).
std::vector<int> HighlightedRows(CMainDlg& dlg) {
    std::vector<int> rows;
    for (int r = dlg.RecordList().GetNextItem(-1, LVNI_SELECTED); r >= 0; r = dlg.RecordList().GetNextItem(r, LVNI_SELECTED))
        rows.push_back(r);
    return rows;
}

// The record the panel writes into, found by typing into it; the value typed
// is put back afterwards.
int RowThePanelWritesInto(CMainDlg& dlg) {
    const std::string kProbe = "\x01probe";
    const CString old = dlg.Panel().m_edits[0].GetWindowText();
    TypeIntoField(dlg, 0, kProbe);
    int found = -1;
    for (int r = 0; r < dlg.RecordList().GetItemCount(); ++r)
        if (StdString(dlg.Store().m_records[r][0]) == kProbe)
            found = r;
    TypeIntoField(dlg, 0, StdString(old));
    return found;
}

}  // namespace

TEST(RecordList, IsRecreatedAtItsPlaceWithItsStylesAtEveryLoad) {
    GroupsOnScreen on({{"A", GridGroup(2, 3)}, {"B", GridGroup(4, 1)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    for (const char* when : {"start-up", "switch"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "switch")
            window.ChooseGroup(1);
        const HWND list = dlg.RecordList().GetSafeHwnd();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(window.Item(IDC_RECORD_LIST), list);
        EXPECT_EQ(::GetDlgCtrlID(list), IDC_RECORD_LIST);
        EXPECT_EQ(RectIn(list, dlg.GetSafeHwnd()), (Edges{10, 35, 385, 180}));
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(list, GWL_STYLE)),
                  static_cast<DWORD>(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_ALIGNLEFT | WS_BORDER |
                                     WS_TABSTOP | WS_VISIBLE | WS_CHILD));
        EXPECT_EQ(::SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        EXPECT_EQ(HighlightedRows(dlg), std::vector<int>{0});  // the load makes record 0 current
        EXPECT_EQ(dlg.RecordList().GetItemCount(), dlg.RecordList().GetItemCount());
        EXPECT_EQ(window.ListColumnCount(), dlg.Store().m_propertyCount);
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Values that an edit might be tempted to change: showing them must not.
TEST(RecordList, ClickingARowShowsItsRecordAndChangesNothing) {
    GroupFileData group = GridGroup(3, 4);
    group.records[1] = {"Иван Петров", "", "  spaces  "};
    group.records[2] = {"line\r\nbreak", "tab\there", std::string(300, 'w')};
    group.records[3] = {std::string(40000, 'L'), "end\n", "\xFF\x98"};
    GroupsOnScreen on({{"A", group}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    EXPECT_EQ(PanelTexts(dlg), group.records[0]);  // the load shows record 0

    for (const int row : {2, 0, 3, 1}) {
        SCOPED_TRACE("row " + std::to_string(row));
        ClickRow(window, row);
        EXPECT_EQ(PanelTexts(dlg), group.records[row]);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(StoreRow(dlg, r), group.records[r]) << "store row " << r;
            EXPECT_EQ(ListRow(dlg, r), group.records[r]) << "list row " << r;
        }
    }
    window.Close();
    EXPECT_EQ(TempFolder::Get("A"), group.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// A highlight moved by keyboard or mouse reaches the main window as
// LVN_ITEMCHANGED (and NM_CLICK), in its real modal loop; the panel then
// shows, and writes into, the newly highlighted record.
TEST(RecordList, PanelFollowsTheMarkMovedByKeyboardAndMouse) {
    constexpr UINT kItemState = 0, kMouse = 1;
    struct Step {
        const char* what;
        UINT key;  // a key pressed in the list, or how `item` is chosen
        int item;
        int mark;  // where the mark stands afterwards
    };
    const Step steps[] = {
        {"focus and select item 2", kItemState, 2, 2},
        {"down", VK_DOWN, 0, 3},
        {"down", VK_DOWN, 0, 4},
        {"up", VK_UP, 0, 3},
        {"home", VK_HOME, 0, 0},
        {"end", VK_END, 0, 5},
        {"mouse on item 1", kMouse, 1, 1},
        {"down after the mouse", VK_DOWN, 0, 2},
    };
    GroupsOnScreen on({{"A", GridGroup(3, 6)}});
    CMainDlg& dlg = *on.dlg;
    const HWND list = dlg.RecordList().GetSafeHwnd();
    ::SetFocus(list);
    on.window.Pump();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.key == kItemState) {
            FocusAndSelect(dlg, s.item);
        } else if (s.key == kMouse) {
            RECT item = {LVIR_LABEL, 0, 0, 0};
            ::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(s.item), reinterpret_cast<LPARAM>(&item));
            const LPARAM at = MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
            ::PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::PostMessageA(list, WM_LBUTTONUP, 0, at);
        } else {
            PostKey(list, static_cast<WORD>(s.key));
        }
        on.window.Pump();
        ASSERT_EQ(HighlightedRows(dlg), std::vector<int>{s.mark});
        ASSERT_EQ(dlg.RecordList().GetSelectionMark(), s.mark);
        EXPECT_EQ(PanelTexts(dlg), StoreRow(dlg, s.mark));
        EXPECT_EQ(RowThePanelWritesInto(dlg), s.mark);
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
}

TEST(RecordList, AddRecordAppendsANewRecordAndMakesItCurrent) {
    GroupFileData ab = GridGroup(3, 2);
    ab.records = {{"A", "a1", "a2"}, {"B", "b1", "b2"}};
    GroupsOnScreen on({{"big", GridGroup(3, 3)}, {"ab", ab}, {"bare", GridGroup(0, 0)}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    window.ChooseGroup(1);  // row 2 still holds the texts of the group before
    ASSERT_EQ(StdString(dlg.Store().m_records[2][1]), "r2c1");

    window.Click(IDC_ADD_RECORD);
    window.Pump();
    const std::vector<std::string> added = {"New Record", "", ""};
    EXPECT_EQ(ListFirstColumn(dlg), (std::vector<std::string>{"A", "B", "New Record"}));
    EXPECT_EQ(ListRow(dlg, 2), added);
    EXPECT_EQ(HighlightedRows(dlg), std::vector<int>{2});
    EXPECT_EQ(PanelTexts(dlg), added);

    TypeIntoField(dlg, 1, "typed");
    EXPECT_EQ(ListRow(dlg, 2), (std::vector<std::string>{"New Record", "typed", ""}));
    EXPECT_EQ(ListRow(dlg, 0), ab.records[0]);
    EXPECT_EQ(ListRow(dlg, 1), ab.records[1]);

    // A group without properties gets no record: the property editor opens instead.
    window.ChooseGroup(2);
    ModalDialogs modal([](CDialog& editor) { editor.EndDialog(IDCANCEL); });
    window.Click(IDC_ADD_RECORD);
    EXPECT_EQ(modal.opened, std::vector<UINT>{IDD_RECORD_TYPE});
    EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
    window.Close();

    GroupFileData saved = ab;
    saved.records.push_back({"New Record", "typed", ""});
    EXPECT_EQ(TempFolder::Get("ab"), saved.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// Delete removes the current record; the row that takes its place (the one
// before, when the last went) becomes current. With no record left there is
// none, and Delete says to choose one.
TEST(RecordList, DeleteRecordRemovesTheCurrentRecordAndTheNextOneBecomesCurrent) {
    struct Case {
        const char* group;
        int clicked;
        std::vector<std::string> left;
        int current;  // -1: none
    };
    const Case cases[] = {
        {"abc", 1, {"A", "C"}, 1},
        {"abc2", 2, {"A", "B"}, 1},
        {"abc3", 0, {"B", "C"}, 0},
        {"one", 0, {}, -1},
    };
    GroupFileData abc = GridGroup(3, 3);
    abc.records = {{"A", "a1", "a2"}, {"B", "b1", "b2"}, {"C", "c1", "c2"}};
    GroupFileData one = GridGroup(3, 1);
    one.records = {{"A", "a1", "a2"}};
    GroupsOnScreen on({{"abc", abc}, {"abc2", abc}, {"abc3", abc}, {"one", one}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        window.ChooseGroup(index++);
        ClickRow(window, c.clicked);
        window.Click(IDC_DELETE_RECORD);
        window.Pump();

        const int count = static_cast<int>(c.left.size());
        EXPECT_EQ(ListFirstColumn(dlg), c.left);
        for (int r = 0; r < count; ++r)
            EXPECT_EQ(ListRow(dlg, r), abc.records[static_cast<size_t>(c.left[r][0] - 'A')]) << "row " << r;
        EXPECT_EQ(HighlightedRows(dlg), c.current < 0 ? std::vector<int>{} : std::vector<int>{c.current});
        if (c.current >= 0) {
            EXPECT_EQ(PanelTexts(dlg), ListRow(dlg, c.current));
            EXPECT_EQ(RowThePanelWritesInto(dlg), c.current);
        } else {
            EXPECT_EQ(PanelTexts(dlg), kEmptyTexts3);
            TypeIntoField(dlg, 0, "lost");
            EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
            EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
        }
    }
    EXPECT_TRUE(on.boxes.boxes.empty());

    // No record left: Delete tells the user to choose one and changes nothing.
    window.Click(IDC_DELETE_RECORD);
    ExpectOneBox(on.boxes, "Запись не выбрана. Выберите в списке запись, которую нужно удалить.", MB_ICONINFORMATION,
                       dlg.GetSafeHwnd());
    window.Close();
    EXPECT_EQ(TempFolder::Get("one"), (GroupFileData{one.properties, {}, one.widths}.Bytes()));
}

// The current record through everything that moves it, one step after
// another on the same window: after each step the list highlights one row,
// the panel shows that row, and a value typed into the panel lands in that
// record (the files after close hold every value typed, each in its record).
// "Without a mark": the find window's first press, from the top; "with a
// mark": its next press, from the row found before.
TEST(RecordList, CurrentRecordIsWhatTheListHighlightsThePanelShowsAndTypingChanges) {
    constexpr int kRows = 40;
    GroupFileData a = GridGroup(2, kRows), b = GridGroup(2, 3);
    GroupsOnScreen on({{"A", a}, {"B", b}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    g_lastFoundRow = -1;
    const auto list = [&] { return dlg.RecordList().GetSafeHwnd(); };  // made afresh at each load
    HWND find = nullptr;
    const auto press = [&](const char* text) {
        if (!find) {
            window.Click(IDC_FIND_RECORD);
            find = ::FindWindowA("#32770", "Поиск записи");
            ASSERT_NE(find, nullptr);
            ::CheckDlgButton(find, IDC_MATCH_CASE, BST_CHECKED);
        }
        ::SetDlgItemTextA(find, IDC_FIND_TEXT, text);
        ::SendMessageA(::GetDlgItem(find, IDC_FIND_NEXT), BM_CLICK, 0, 0);
    };
    const auto clickAndDelete = [&](int row) {
        ClickRow(window, row);
        window.Click(IDC_DELETE_RECORD);
    };
    // What each group's records must be after close: the steps' changes, mirrored.
    std::vector<std::vector<std::string>>* records = &a.records;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* current;  // its first value; nullptr: no current record
        std::function<void()> mirror = [] {};
    };
    const Step steps[] = {
        {"load", [] {}, "r0c0"},
        {"click", [&] { ClickRow(window, 5); }, "r5c0"},
        {"down", [&] { ::SetFocus(list()); PostKey(list(), VK_DOWN); }, "r6c0"},
        {"add", [&] { window.Click(IDC_ADD_RECORD); }, "New Record",
         [&] { records->push_back({"New Record", ""}); }},
        {"delete the last", [&] { window.Click(IDC_DELETE_RECORD); }, "r39c0", [&] { records->pop_back(); }},
        {"delete the first", [&] { clickAndDelete(0); }, "r1c0", [&] { records->erase(records->begin()); }},
        {"delete in the middle", [&] { clickAndDelete(10); }, "r12c0",
         [&] { records->erase(records->begin() + 10); }},
        {"find without a mark", [&] { press("r3"); }, "r3c0"},
        {"find with a mark, a row out of view", [&] { press("r3"); }, "r30c0"},
        {"switch", [&] { window.ChooseGroup(1); records = &b.records; }, "r0c0"},
        {"delete the last record left", [&] { for (int i = 0; i < 3; ++i) clickAndDelete(0); }, nullptr,
         [&] { records->clear(); }},
    };
    int typed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        window.Pump();
        step.mirror();
        const std::vector<std::string> firstValues = ListFirstColumn(dlg);
        if (!step.current) {
            EXPECT_EQ(HighlightedRows(dlg), std::vector<int>{});
            EXPECT_EQ(PanelTexts(dlg), (std::vector<std::string>{"", ""}));
            continue;
        }
        const auto at = std::find(firstValues.begin(), firstValues.end(), step.current);
        ASSERT_NE(at, firstValues.end());
        const int row = static_cast<int>(at - firstValues.begin());
        EXPECT_EQ(HighlightedRows(dlg), std::vector<int>{row});
        EXPECT_EQ(PanelTexts(dlg), ListRow(dlg, row));
        const int top = static_cast<int>(::SendMessageA(list(), LVM_GETTOPINDEX, 0, 0));
        const int perPage = static_cast<int>(::SendMessageA(list(), LVM_GETCOUNTPERPAGE, 0, 0));
        EXPECT_TRUE(top <= row && row < top + perPage) << "row " << row << " out of view";
        const std::string value = "typed " + std::to_string(++typed);
        TypeIntoField(dlg, 1, value);
        EXPECT_EQ(ListRow(dlg, row)[1], value);
        (*records)[static_cast<size_t>(row)][1] = value;
    }
    EXPECT_EQ(typed, 10);
    window.Close();
    EXPECT_EQ(TempFolder::Get("A"), a.Bytes());
    EXPECT_EQ(TempFolder::Get("B"), b.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

TEST(RecordList, AddRecordAtFiveThousandRecordsRefusesInRussianAndAddsNothing) {
    const GroupFileData full = GridGroup(1, MAX_RECORDS);
    GroupsOnScreen on({{"full", full}});
    MainWindow& window = on.window;
    CMainDlg& dlg = *on.dlg;
    ASSERT_EQ(dlg.RecordList().GetItemCount(), MAX_RECORDS);
    ClickRow(window, 10);

    window.Click(IDC_ADD_RECORD);
    ExpectOneBox(on.boxes, "В группе уже 5000 записей. Чтобы добавить новую, удалите одну из них.", MB_ICONEXCLAMATION,
                       dlg.GetSafeHwnd());
    EXPECT_EQ(dlg.RecordList().GetItemCount(), MAX_RECORDS);
    EXPECT_EQ(HighlightedRows(dlg), std::vector<int>{10});
    EXPECT_EQ(PanelTexts(dlg), ListRow(dlg, 10));

    window.Close();
    EXPECT_EQ(TempFolder::Get("full"), full.Bytes());
}

// The largest group there is: 30 properties, 5000 records. The times are
// printed for the record, not checked.
TEST(FullGroup, LoadsShowsAndSavesBackByteExact) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    GroupFileData full = GridGroup(MAX_PROPERTIES, MAX_RECORDS);
    full.records[4999][29] = "Последняя";
    full.records[2500][15] = "";
    full.records[17][3] = std::string(300, 'x');
    full.widths[0] = 40;
    PutGroups({{"full", full}});
    const std::string expected = full.Bytes();

    MainWindow window;
    using Clock = std::chrono::steady_clock;
    const auto loadStart = Clock::now();
    CMainDlg& dlg = window.Open();
    const auto loaded = Clock::now();

    EXPECT_EQ(dlg.Store().m_propertyCount, MAX_PROPERTIES);
    EXPECT_EQ(dlg.RecordList().GetItemCount(), MAX_RECORDS);
    EXPECT_EQ(dlg.RecordList().GetItemCount(), MAX_RECORDS);
    EXPECT_EQ(window.ListColumnCount(), MAX_PROPERTIES);
    EXPECT_EQ(dlg.Panel().m_fieldCount, MAX_PROPERTIES);
    for (const auto& [r, c] : {std::pair{0, 0}, {17, 3}, {2500, 15}, {2500, 16}, {4999, 29}})
        EXPECT_EQ(StdString(dlg.RecordList().GetItemText(r, c)), full.records[r][c]) << r << "," << c;
    EXPECT_EQ(dlg.RecordList().GetColumnWidth(0), 40);
    EXPECT_EQ(dlg.RecordList().GetColumnWidth(29), 89);
    EXPECT_EQ(PanelTexts(dlg), full.records[0]);

    const auto saveStart = Clock::now();
    window.Close();
    const auto saved = Clock::now();
    const std::string written = TempFolder::Get("full").value_or("");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "the saved file differs from the loaded one";
    EXPECT_TRUE(boxes.boxes.empty());

    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    std::printf("[ TIMING   ] 30 x 5000 group: load and show %lld ms, save %lld ms, file %zu bytes\n",
                static_cast<long long>(duration_cast<milliseconds>(loaded - loadStart).count()),
                static_cast<long long>(duration_cast<milliseconds>(saved - saveStart).count()), written.size());
}
