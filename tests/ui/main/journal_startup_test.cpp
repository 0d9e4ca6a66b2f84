// A start after a crash, in the real main window: the journal the crash left
// is in the group's file before the group opens, and the window says once, in
// Russian, which group got how many changes back; a journal that does not
// apply changes no group, is kept and named. Every later start is quiet.
#include "support/journal_bytes.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(JournalAtStartUp, ACrashsChangesAreBackAndSaidOnce) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    const GroupFileData a = GridGroup(2, 3), b = GridGroup(2, 2);
    PutGroups({{"A", a}, {"Друзья", b}});
    // Typed into "Друзья" (not the open group), a record deleted, the typing undone.
    TempFolder::Put("fileconfig.journal", JournalBytes("Друзья", b.Bytes())
                                              .SetValue(1, 1, "М")
                                              .SetValue(1, 1, "Мо")
                                              .DeleteRecords(0, 1)
                                              .SetValue(0, 1, "r1c1")
                                              .String());
    MainWindow window;
    window.Open();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Работа Tolvek была прервана (сбой, снятие задачи или отключение питания). В группу «Друзья» возвращены "
              "из журнала изменения, которых не было в её файле: 3. Теперь они сохранены в файле группы.");
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    GroupFileData expected = b;
    expected.records.erase(expected.records.begin());
    EXPECT_EQ(TempFolder::Get("Друзья"), expected.Bytes());
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", "Друзья"}));
    window.ChooseGroup(1);
    EXPECT_EQ(ListFirstColumn(*window), (std::vector<std::string>{"r1c0"}));
    window.Close();
    window.Open();
    EXPECT_EQ(boxes.boxes.size(), 1u) << "a second start says it again";
}

TEST(JournalAtStartUp, OneThatDoesNotApplyIsKeptAndNamed) {
    TempFolder folder;
    MessageBoxRecorder boxes;
    const GroupFileData a = GridGroup(2, 3);
    PutGroups({{"A", a}});
    const std::string journal = JournalBytes("A", GridGroup(2, 4).Bytes()).SetValue(0, 0, "x").String();
    TempFolder::Put("fileconfig.journal", journal);
    MainWindow window;
    window.Open();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Журнал изменений fileconfig.journal не применён: файл группы «A» изменён после того, как журнал был "
              "начат, и изменения к нему не подходят. Ни один файл группы не изменён. Журнал оставлен в папке данных "
              "под именем fileconfig.unapplied.");
    window.Close();
    EXPECT_EQ(TempFolder::Get("A"), a.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.unapplied"), journal);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", "fileconfig.unapplied"}));
}

}  // namespace
