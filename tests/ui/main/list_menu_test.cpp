// The record list's context menu, opened as a person opens it (the right
// button over a row, the menu key, Shift+F10 with the list focused) and an
// item chosen with the keyboard inside the menu's own loop: the command runs
// as its button's does, on the record the list shows as current.
#include "support/keyboard.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Posts the keys that move down the menu `downs` times and choose the item.
void PostMenuChoice(HWND target, int downs) {
    for (int i = 0; i < downs; ++i)
        PostKey(target, VK_DOWN);
    PostKey(target, VK_RETURN);
}

// The right button pressed and released over list item `item`.
void PostRightClick(HWND list, int item) {
    RECT row = {LVIR_LABEL, 0, 0, 0};
    ::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    ::PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
    ::PostMessageA(list, WM_RBUTTONUP, 0, at);
}

struct Opening {
    const char* name;
    std::function<void(HWND list)> open;
};

const Opening kOpenings[] = {
    {"the right button over row 1", [](HWND list) { PostRightClick(list, 1); }},
    {"the menu key", [](HWND list) { PostKey(list, VK_APPS); }},
    {"Shift+F10",
     [](HWND list) {
         const UINT scan = ::MapVirtualKeyA(VK_F10, MAPVK_VK_TO_VSC);
         ::PostMessageA(list, WM_SYSKEYDOWN, VK_F10, 1 | static_cast<LPARAM>(scan) << 16);
         ::PostMessageA(list, WM_SYSKEYUP, VK_F10, 1 | static_cast<LPARAM>(scan) << 16 | 0xC0000000);
     }},
};

// Row 1 is current before the menu opens, by a click on it or by the keys.
void MakeRow1Current(GroupsOnScreen& on) {
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    ::SetFocus(list);
    on.dlg->RecordList().SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    on.window.Pump();
}

}  // namespace

TEST(ListMenu, EachOpeningChoosesAddOrDeleteForTheCurrentRecord) {
    for (const Opening& opening : kOpenings) {
        SCOPED_TRACE(opening.name);
        {
            GroupsOnScreen on({{"A", GridGroup(2, 3)}});
            MakeRow1Current(on);
            const HWND list = on.dlg->RecordList().GetSafeHwnd();
            HeldShift shift;  // read only by Shift+F10's key; the others take no notice of it
            opening.open(list);
            PostMenuChoice(list, 1);  // the first item: add a record
            on.window.Pump();
            EXPECT_EQ(on.dlg->Store().m_recordCount, 4);
            EXPECT_EQ(StdString(on.dlg->Store().m_records[3][0]), "New Record");
            EXPECT_EQ(on.dlg->RecordList().GetItemCount(), 4);
        }
        {
            GroupsOnScreen on({{"A", GridGroup(2, 3)}});
            MakeRow1Current(on);
            const HWND list = on.dlg->RecordList().GetSafeHwnd();
            HeldShift shift;
            opening.open(list);
            PostMenuChoice(list, 2);  // the second: delete the current record
            on.window.Pump();
            on.window.Close();
            GroupFileData expected = GridGroup(2, 3);
            expected.records.erase(expected.records.begin() + 1);
            EXPECT_EQ(TempFolder::Get("A"), expected.Bytes());
            EXPECT_TRUE(on.boxes.boxes.empty());
        }
    }
}

// "Отменить" and "Повторить" at the menu's end: greyed while there is
// nothing to undo or to do again, and otherwise the keys' undo and redo.
TEST(ListMenu, UndoAndRedoAreItsLastItems) {
    GroupsOnScreen on({{"A", GridGroup(2, 3)}});
    MakeRow1Current(on);
    const HWND list = on.dlg->RecordList().GetSafeHwnd();
    const auto choose = [&](int downs) {
        PostKey(list, VK_APPS);
        PostMenuChoice(list, downs);
        on.window.Pump();
    };
    choose(11);  // "Отменить", greyed: nothing happens
    EXPECT_EQ(on.dlg->Store().m_recordCount, 3);
    choose(2);  // delete record 1
    EXPECT_EQ(on.dlg->Store().m_recordCount, 2);
    choose(11);
    EXPECT_EQ(on.dlg->Store().m_recordCount, 3);
    EXPECT_EQ(StdString(on.dlg->Store().m_records[1][0]), "r1c0");
    EXPECT_EQ(on.dlg->RecordList().GetNextItem(-1, LVNI_SELECTED), 1);  // the record back is current
    choose(12);  // "Повторить"
    EXPECT_EQ(on.dlg->Store().m_recordCount, 2);
    EXPECT_EQ(StdString(on.dlg->Store().m_records[1][0]), "r2c0");
    EXPECT_TRUE(on.boxes.boxes.empty());
}
