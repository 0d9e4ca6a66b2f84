// Sorting the record list by a header click: the view's order only. The
// store and the group file keep the order in which the records were entered,
// and the current record, typing, add, delete and find all act on what the
// list shows.
#include "support/keyboard.h"
#include "support/record_views.h"
#include "ui/dialogs/find_record_dlg.h"
#include "ui/records/record_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Names (Russian and Latin, of mixed case) and numbers, in the order entered.
GroupFileData People() {
    return GroupFileData{{{"Имя", 0}, {"Возраст", 0}},
                         {{"Яков", "10"}, {"анна", "9"}, {"Zed", ""}, {"Борис", "100"}, {"alpha", "9"}},
                         {150, 150}};
}

// The sort mark of each column's header: 'u' up, 'd' down, '-' none.
std::string SortMarks(HWND main) {
    const auto header = reinterpret_cast<HWND>(::SendMessageA(::GetDlgItem(main, IDC_RECORD_LIST), LVM_GETHEADER, 0, 0));
    std::string marks;
    for (int i = 0; i < static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)); ++i) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        marks += item.fmt & HDF_SORTUP ? 'u' : item.fmt & HDF_SORTDOWN ? 'd' : '-';
    }
    return marks;
}

using Names = std::vector<std::string>;

TEST(RecordOrder, HeaderClicksSortUpThenDownThenBackToTheFilesOrder) {
    GroupsOnScreen on({{"A", People()}});
    const HWND main = on.dlg->GetSafeHwnd();
    ClickRow(on.window, 1);  // "анна" is current

    const struct {
        int column;
        Names shown;
        const char* marks;
    } kClicks[] = {
        {0, {"alpha", "Zed", "анна", "Борис", "Яков"}, "u-"},
        {0, {"Яков", "Борис", "анна", "Zed", "alpha"}, "d-"},
        {0, {"Яков", "анна", "Zed", "Борис", "alpha"}, "--"},
        // By number: every non-empty value is one; the empty one first, equal ones in the file's order.
        {1, {"Zed", "анна", "alpha", "Яков", "Борис"}, "-u"},
        {1, {"Борис", "Яков", "анна", "alpha", "Zed"}, "-d"},
    };
    for (const auto& click : kClicks) {
        SCOPED_TRACE(click.marks);
        ClickHeader(main, click.column);
        EXPECT_EQ(ListFirstColumn(*on.dlg), click.shown);
        EXPECT_EQ(SortMarks(main), click.marks);
        // The current record stays current, highlighted, marked and in the panel.
        const int item = on.dlg->RecordList().GetSelectionMark();
        ASSERT_GE(item, 0);
        EXPECT_EQ(ListRow(*on.dlg, item)[0], "анна");
        EXPECT_EQ(on.dlg->RecordList().GetNextItem(-1, LVNI_SELECTED), item);
        EXPECT_EQ(PanelTexts(*on.dlg)[0], "анна");
        EXPECT_EQ(StoreRow(*on.dlg, 1)[0], "анна");  // the store keeps its order
    }
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// In a sorted view a click, typing, delete, add and find act on the rows as
// shown; the file keeps the order in which the records were entered.
TEST(RecordOrder, EditsInASortedViewReachTheRecordShownAndTheFileKeepsItsOrder) {
    GroupsOnScreen on({{"A", People()}});
    const HWND main = on.dlg->GetSafeHwnd();
    ClickHeader(main, 0);  // alpha, Zed, анна, Борис, Яков

    ClickRow(on.window, 3);  // "Борис"
    EXPECT_EQ(PanelTexts(*on.dlg), (Names{"Борис", "100"}));
    TypeIntoField(*on.dlg, 1, "101");
    EXPECT_EQ(ListRow(*on.dlg, 3), (Names{"Борис", "101"}));
    EXPECT_EQ(StoreRow(*on.dlg, 3), (Names{"Борис", "101"}));

    ClickRow(on.window, 1);  // "Zed"
    on.window.Click(IDC_DELETE_RECORD);
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"alpha", "анна", "Борис", "Яков"}));
    EXPECT_EQ(PanelTexts(*on.dlg)[0], "анна");  // the row that took its place
    EXPECT_EQ(ListRow(*on.dlg, on.dlg->RecordList().GetSelectionMark())[0], "анна");

    on.window.Click(IDC_ADD_RECORD);  // at the end of the view
    EXPECT_EQ(ListFirstColumn(*on.dlg), (Names{"alpha", "анна", "Борис", "Яков", "New Record"}));
    EXPECT_EQ(on.dlg->RecordList().GetSelectionMark(), 4);
    TypeIntoField(*on.dlg, 1, "7");
    EXPECT_EQ(StoreRow(*on.dlg, 4), (Names{"New Record", "7"}));

    // Find goes down the list as shown: "о" is in "Борис", then in "Яков"
    // (in the file's order "Яков" came first).
    g_lastFoundRow = -1;
    g_lastSearch = {"о", false, false, true};
    const std::vector<std::string> found = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < 2; ++i) {
            PostKey(main, VK_F3);
            on.window.Pump();
            names.push_back(PanelTexts(*on.dlg)[0]);
        }
        return names;
    }();
    EXPECT_EQ(found, (Names{"Борис", "Яков"}));
    EXPECT_EQ(ListRow(*on.dlg, on.dlg->RecordList().GetSelectionMark())[0], "Яков");

    on.window.Close();
    GroupFileData expected = People();
    expected.records = {{"Яков", "10"}, {"анна", "9"}, {"Борис", "101"}, {"alpha", "9"}, {"New Record", "7"}};
    EXPECT_EQ(TempFolder::Get("A"), expected.Bytes());
    EXPECT_TRUE(on.boxes.boxes.empty());
}

// The comparison the user's order rests on: case-insensitive, Latin before Cyrillic, Ё beside Е.
TEST(RecordOrder, ComparesAsTheSystemDoesForTheUser) {
    EXPECT_EQ(CompareForUser("анна", "АННА"), 0);
    EXPECT_LT(CompareForUser("Борис", "яков"), 0);
    EXPECT_LT(CompareForUser("zed", "анна"), 0);
    EXPECT_LT(CompareForUser("дом", "ёж"), 0);
    EXPECT_LT(CompareForUser("ёж", "жук"), 0);
}

// The order the list shows agrees with the comparison, value by value, for
// values where the system's weighing of letters, case, hyphens and spaces
// matters.
TEST(RecordOrder, AgreesWithTheComparisonOverTrickyValues) {
    const std::vector<std::string> values = {
        "ёж", "Ель", "еж", "ЕЖИ", "co-op", "coop", "Co op", "ж", "Z", "a", "\xAB", "я", "Я", "-", " x", "x", "ёЁ", "ее"};
    const auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = 1;
    store->m_recordCount = static_cast<int32_t>(values.size());
    for (size_t r = 0; r < values.size(); ++r)
        store->m_records[r][0] = values[r].c_str();
    for (const bool descending : {false, true}) {
        const std::vector<int> order = RecordOrder(store->Table(), 0, descending);
        ASSERT_EQ(order.size(), values.size());
        for (size_t i = 1; i < order.size(); ++i) {
            SCOPED_TRACE(values[order[i - 1]] + " | " + values[order[i]]);
            const int compared = CompareForUser(values[order[i - 1]].c_str(), values[order[i]].c_str());
            EXPECT_TRUE(descending ? compared >= 0 : compared <= 0);
            if (compared == 0) {  // equal values keep the file's order
                EXPECT_LT(order[i - 1], order[i]);
            }
        }
    }
}

// One column's values in the order entered, and the records in the order a
// sort of that column shows them, both ways.
struct OrderCase {
    const char* what;
    std::vector<std::string> values;
    std::vector<int> ascending, descending;
};

std::vector<int> OrderOf(const std::vector<std::string>& values, bool descending) {
    const auto store = std::make_unique<CRecordStore>();
    store->m_propertyCount = 1;
    store->m_recordCount = static_cast<int32_t>(values.size());
    for (size_t r = 0; r < values.size(); ++r)
        store->m_records[r][0] = values[r].c_str();
    return RecordOrder(store->Table(), 0, descending);
}

// Numbers in a column that is not all numbers compare by their value: signs,
// decimal commas and points, thousands spaces, leading zeros, numbers inside
// text; texts as before, ё as е; empty values first; equal keys in the file's
// order both ways. A column of numbers only compares by number.
TEST(RecordOrder, NaturalOrderComparesNumbersByValue) {
    const OrderCase kCases[] = {
        {"mixed",
         {/*0*/ "",        /*1*/ "9",       /*2*/ "abc",      /*3*/ "10",         /*4*/ "-10",
          /*5*/ "07",      /*6*/ "1 000",   /*7*/ "2,5",      /*8*/ "",           /*9*/ "100",
          /*10*/ "1e2",    /*11*/ "2.5",    /*12*/ "-1",      /*13*/ "0",         /*14*/ "11",
          /*15*/ "2",      /*16*/ "7",      /*17*/ "Дом 10",  /*18*/ "Дом 9",     /*19*/ "дом 9а",
          /*20*/ "Б-10",   /*21*/ "Б-5",    /*22*/ "2-3",     /*23*/ "-0",        /*24*/ "12 345 678",
          /*25*/ "1 0000", /*26*/ "t -5",   /*27*/ "t 3",     /*28*/ "1,5 кг",    /*29*/ "1.25 кг",
          /*30*/ "ёлка 2", /*31*/ "Елка 1"},
         {0, 8, 4, 12, 13, 23, 25, 10, 29, 28, 15, 22, 7, 11, 5, 16, 1, 3, 14, 9, 6, 24,
          2, 26, 27, 21, 20, 18, 19, 17, 31, 30},
         {30, 31, 17, 19, 18, 20, 21, 27, 26, 2, 24, 6, 9, 14, 3, 1, 5, 16, 7, 11, 22, 15,
          28, 29, 10, 25, 13, 23, 12, 4, 0, 8}},
        {"numbers only",
         {"1 000", "+5", " 7 ", "-2,5", "", "10", "5"},
         {4, 3, 1, 6, 2, 5, 0},
         {0, 5, 2, 1, 6, 3, 4}},
    };
    for (const OrderCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OrderOf(c.values, false), c.ascending);
        EXPECT_EQ(OrderOf(c.values, true), c.descending);
    }
}

}  // namespace
