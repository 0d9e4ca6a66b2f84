// The group lifecycle in the real main window: the group list read at
// start-up, groups loaded, switched, dropped and saved, and what reaches the
// disk when loading or saving fails. Every test runs in a fresh folder; the
// files are made and checked byte by byte with FileBytes.
#include "support/file_bytes.h"
#include "support/group_files.h"
#include "support/main_window.h"
#include "support/message_box_checks.h"
#include "support/message_boxes.h"
#include "support/modal_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Names = std::vector<std::string>;

const GroupFileData kA{{{"Имя", 7}}, {{"Боб"}}, {90}};
const GroupFileData kB{{{"Name", 1}, {"Phone", 2}}, {{"Ann", "123"}, {"Bob", "456"}}, {80, 120}};
const GroupFileData kC{{{"City", 3}}, {{"Oslo"}, {"Rome"}, {"Kyiv"}}, {60}};

// Bytes after the last column width are never read, and a save drops them:
// a file that still ends in them has not been written.
std::string WithTail(const std::string& bytes) { return bytes + "tail"; }

// A group list whose names have a longer length prefix than the program
// writes: a list written again comes out in the shortest form, so that a
// test sees whether it was written.
std::string LongForm(int32_t count, int32_t index, const Names& names) {
    FileBytes file;
    file.Int32(count).Int32(index);
    for (const std::string& name : names)
        file.Raw({0xFF, static_cast<int>(name.size()), 0}).Raw(name);
    return file.String();
}

// The group file cut before its last byte: its load fails on the last width.
std::string Short(const std::string& bytes) { return bytes.substr(0, bytes.size() - 1); }

std::string NotFoundText(const char* name) { return TempFolder::FullPath(name) + " was not found."; }

// Another program holding a file open without sharing.
class HeldFile {
public:
    explicit HeldFile(const char* name)
        : m_handle(::CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held())
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

class GroupLifecycle : public ::testing::Test {
protected:
    // Puts the group list and the group files, then opens the main window.
    CMainDlg& Start(const std::optional<std::string>& groupList,
                    const std::vector<std::pair<const char*, std::string>>& groupFiles) {
        if (groupList)
            TempFolder::Put("fileconfig.ctrl", *groupList);
        for (const auto& [name, bytes] : groupFiles)
            TempFolder::Put(name, bytes);
        CMainDlg& dlg = window.Open();
        m_main = dlg.GetSafeHwnd();
        return dlg;
    }
    // The main window, also after it has closed (the owner of its last boxes).
    HWND Main() const { return m_main; }
    // "Добавить" pressed in the group manager: a group "New Group" with an empty file.
    void AddGroup() {
        ModalDialogs manager({{IDD_EDIT_GROUP, {[](CDialog& dialog) {
                                   ::SendMessageA(dialog.GetDlgItem(IDC_ADD_GROUP), BM_CLICK, 0, 0);
                               }}}});
        window.Click(IDC_GROUPS);
    }
    // Types into the panel's edit for `property` (the record shown there changes).
    void Type(int property, const char* text) { TypeIntoField(*window, property, text); }
    // The group combo box's items and selection, the record list's columns and rows.
    void ExpectShown(const Names& combo, int selection, int columns, int rows) {
        EXPECT_EQ(window.ComboItems(), combo);
        EXPECT_EQ(window.ComboSelection(), selection);
        EXPECT_EQ(window.ListColumnCount(), columns);
        EXPECT_EQ(window->RecordList().GetItemCount(), rows);
        // A load hides the list it re-creates until it is filled, also when it fails.
        EXPECT_TRUE(::IsWindowVisible(window->RecordList().GetSafeHwnd()));
    }
    // Exactly one box since the last look: the guard's report with the stop icon.
    void ExpectOneErrorBox(const std::string& text) { ExpectOneBox(boxes, text, MB_ICONSTOP, Main()); }

    TempFolder folder;
    MessageBoxRecorder boxes;
    MainWindow window;
    HWND m_main = nullptr;
};

// ---------------------------------------------------------------------------
// Start-up: the group list as it is found, what is opened, what is written back.

struct StartupCase {
    const char* name;
    std::optional<std::string> groupList;  // nothing: no "fileconfig.ctrl"
    Names combo;
    int selection;
    bool opensA;  // group A is loaded (and so saved at close)
    std::string groupListAtClose;
};
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

// Files A and C are there (A with a tail that a save would drop); B is not.
// A list that is there but cannot be read whole is left as it was when the
// user changed no group.
const StartupCase kStartupCases[] = {
    {"NoGroupList", std::nullopt, {}, -1, false, GroupListBytes(0, 0, {})},
    {"OnlyTheCount", FileBytes().Int32(3).String(), {"", "", ""}, 0, false, FileBytes().Int32(3).String()},
    {"NamesCutShort", GroupListBytes(2, 1, {"A"}), {"A", ""}, 1, false, GroupListBytes(2, 1, {"A"})},
    {"IndexNotBelowCount", GroupListBytes(2, 3, {"A", "C"}), {"A", "C"}, -1, false, GroupListBytes(2, 3, {"A", "C"})},
    {"OpenGroupFileMissing", GroupListBytes(2, 1, {"A", "B"}), {"A", "B"}, 1, false, GroupListBytes(2, 1, {"A", "B"})},
    {"CountAbove50", GroupListBytes(51, 0, {"A", "C"}), {"A", "C"}, 0, true, GroupListBytes(51, 0, {"A", "C"})},
    {"NegativeCount", GroupListBytes(-1, 0, {"A"}), {}, -1, false, GroupListBytes(-1, 0, {"A"})},
    {"Index50", GroupListBytes(2, 50, {"A", "C"}), {"A", "C"}, 0, true, GroupListBytes(2, 0, {"A", "C"})},
    {"NegativeIndex", GroupListBytes(2, -1, {"A", "C"}), {"A", "C"}, 0, true, GroupListBytes(2, 0, {"A", "C"})},
};

class GroupLifecycleStartup : public GroupLifecycle, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(GroupLifecycleStartup, OpensWhatTheGroupListNamesAndWritesItBack) {
    const StartupCase& c = GetParam();
    CMainDlg& dlg = Start(c.groupList, {{"A", WithTail(kA.Bytes())}, {"C", WithTail(kC.Bytes())}});

    EXPECT_EQ(dlg.GetWindowText(), CString("Tolvek"));
    ExpectShown(c.combo, c.selection, c.opensA ? 1 : 0, c.opensA ? 1 : 0);
    EXPECT_EQ(dlg.RecordList().GetItemCount(), c.opensA ? 1 : 0);
    window.Close();

    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), c.groupListAtClose);
    EXPECT_EQ(TempFolder::Get("A"), c.opensA ? kA.Bytes() : WithTail(kA.Bytes()));
    EXPECT_EQ(TempFolder::Get("C"), WithTail(kC.Bytes()));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "C", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(, GroupLifecycleStartup, ::testing::ValuesIn(kStartupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Switching groups.

TEST_F(GroupLifecycle, SwitchSavesTheOpenGroupAndLoadsTheChosenOne) {
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"Друзья", "Работа"}),
                          {{"Друзья", WithTail(kA.Bytes())}, {"Работа", WithTail(kB.Bytes())}});
    Type(0, "Ева");

    window.ChooseGroup(1);
    GroupFileData edited = kA;
    edited.records[0][0] = "Ева";
    EXPECT_EQ(TempFolder::Get("Друзья"), edited.Bytes());
    ExpectShown({"Друзья", "Работа"}, 1, 2, 2);
    EXPECT_EQ(dlg.Store().m_currentGroup, 1);
    EXPECT_EQ(dlg.RecordList().GetItemText(1, 1), CString("456"));
    EXPECT_EQ(dlg.Store().m_properties[1].tag, 2);
    window.Close();

    EXPECT_EQ(TempFolder::Get("Работа"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"Друзья", "Работа"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"fileconfig.ctrl", "Друзья", "Работа"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, ChoosingTheOpenGroupSavesAndReloadsIt) {
    CMainDlg& dlg = Start(GroupListBytes(1, 0, {"A"}), {{"A", WithTail(kA.Bytes())}});
    Type(0, "Ева");
    dlg.RecordList().SetColumnWidth(0, 77);  // the user drags the column's edge
    const HWND listBefore = window.Item(IDC_RECORD_LIST);

    window.ChooseGroup(0);
    GroupFileData edited = kA;
    edited.records[0][0] = "Ева";
    edited.widths[0] = 77;
    EXPECT_EQ(TempFolder::Get("A"), edited.Bytes());
    EXPECT_NE(window.Item(IDC_RECORD_LIST), listBefore);  // loaded again into a new list
    ExpectShown({"A"}, 0, 1, 1);
    EXPECT_EQ(dlg.RecordList().GetItemText(0, 0), CString("Ева"));
    EXPECT_EQ(dlg.RecordList().GetColumnWidth(0), 77);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, ChoosingAGroupWhoseFileHasGoneDropsItAndOpensTheFirst) {
    CMainDlg& dlg = Start(GroupListBytes(3, 2, {"A", "B", "C"}),
                          {{"A", WithTail(kA.Bytes())}, {"B", kB.Bytes()}, {"C", WithTail(kC.Bytes())}});
    ASSERT_EQ(dlg.RecordList().GetItemCount(), 3);  // C is open
    ::DeleteFileA("B");

    window.ChooseGroup(1);
    EXPECT_EQ(TempFolder::Get("C"), kC.Bytes());  // the open group was saved first
    ExpectShown({"A", "C"}, 0, 1, 1);             // then A, not C, was opened
    EXPECT_EQ(dlg.Store().m_groupCount, 2);
    EXPECT_EQ(dlg.Store().m_currentGroup, 0);
    EXPECT_EQ(dlg.RecordList().GetItemText(0, 0), CString("Боб"));
    EXPECT_EQ(TempFolder::Get("A"), WithTail(kA.Bytes()));
    window.Close();

    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "C"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "C", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A rename note that a crash left, naming what can be no group (a name that
// reaches another folder): start-up moves nothing, says so once and opens the
// groups as the list names them; the note stays as it was.
TEST_F(GroupLifecycle, RenameNoteNamingWhatCanBeNoGroupIsReportedOnceAndLeftAlone) {
    const std::string note = FileBytes().Str("A").Str("..\\evil").String();
    TempFolder::Put("fileconfig.rename", note);
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "C"}), {{"A", kA.Bytes()}, {"C", kC.Bytes()}});
    ExpectOneBox(boxes,
                 "Переименование группы, прерванное сбоем, не доведено до конца: файл fileconfig.rename называет имя, "
                 "которое не может быть именем группы. Ни один файл не перемещён, список групп не изменён; файл "
                 "fileconfig.rename оставлен как есть.",
                 MB_ICONEXCLAMATION, Main());
    ExpectShown({"A", "C"}, 0, 1, 1);
    EXPECT_EQ(dlg.Store().m_groupCount, 2);
    window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.rename"), note);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "C", "fileconfig.ctrl", "fileconfig.rename"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A rename note that another program holds open at start-up cannot be read,
// and the rename it tells of may have moved a group's file ("B" is at "B2"
// already): start-up says so once, and "B", chosen, keeps its entry and opens
// empty. The next start that reads the note brings the rename to its end.
TEST_F(GroupLifecycle, GroupOfARenameNoteHeldOpenKeepsItsEntry) {
    TempFolder::Put("fileconfig.rename", FileBytes().Str("B").Str("B2").String());
    HeldFile note("fileconfig.rename");
    ASSERT_TRUE(note.Held());
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "B"}), {{"A", kA.Bytes()}, {"B2", kB.Bytes()}});
    ExpectOneBox(boxes,
                 "Переименование группы, прерванное сбоем, не доведено до конца: файл fileconfig.rename не удалось "
                 "прочитать (его держит открытым другая программа). Группы, файлов которых нет в папке данных, "
                 "остаются в списке до следующего запуска, который доведёт переименование до конца.",
                 MB_ICONEXCLAMATION, Main());
    window.ChooseGroup(1);
    ExpectShown({"A", "B"}, 1, 0, 0);
    EXPECT_EQ(dlg.Store().m_groupCount, 2);
    EXPECT_EQ(dlg.Store().m_propertyCount, 0);
    window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "B"}));
    EXPECT_EQ(TempFolder::Get("B2"), kB.Bytes());
    EXPECT_TRUE(boxes.boxes.empty());

    note.Release();
    window.Open();
    EXPECT_EQ(window.ComboItems(), (Names{"A", "B2"}));
    window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "B2"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B2", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A rename note that cannot be decoded (garbage, or a folder in its place) is
// said to be damaged, not held: once, and the groups without their file keep
// their entries, as under a note that cannot be read; the note stays.
TEST_F(GroupLifecycle, ADamagedRenameNoteIsSaidSoAndLeftAsItIs) {
    TempFolder::Put("fileconfig.rename", "garbage, no note");
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "B"}), {{"A", kA.Bytes()}, {"B2", kB.Bytes()}});
    ExpectOneBox(boxes,
                 "Переименование группы, прерванное сбоем, не доведено до конца: файл fileconfig.rename повреждён "
                 "(или на его месте папка), и прочитать его нельзя. Ни один файл не перемещён, список групп не "
                 "изменён; группы, файлов которых нет в папке данных, остаются в списке. Удалите fileconfig.rename, "
                 "когда убедитесь, что файлы групп на месте.",
                 MB_ICONEXCLAMATION, Main());
    window.ChooseGroup(1);
    ExpectShown({"A", "B"}, 1, 0, 0);
    EXPECT_EQ(dlg.Store().m_groupCount, 2);
    window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.rename"), "garbage, no note");
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B2", "fileconfig.ctrl", "fileconfig.rename"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, ChoosingTheOnlyGroupAfterItsFileHasGoneEmptiesTheGroupList) {
    CMainDlg& dlg = Start(GroupListBytes(1, 0, {"A"}), {{"A", kA.Bytes()}});
    ::DeleteFileA("A");

    window.ChooseGroup(0);
    // No group is left: nothing of A stays in the store or on screen, where a
    // first new group would take it over.
    ExpectShown({}, -1, 0, 0);
    EXPECT_EQ(dlg.Store().m_groupCount, 0);
    EXPECT_EQ(dlg.Store().m_propertyCount, 0);
    EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
    EXPECT_EQ(dlg.Panel().m_fieldCount, 0);
    window.Close();

    EXPECT_EQ(TempFolder::Names(), (Names{"fileconfig.ctrl"}));  // A was not written again
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(0, 0, {}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// The group manager adds the first group and opens it: it is empty, and its
// file holds the empty group.
TEST_F(GroupLifecycle, FirstGroupAddedIsOpenedEmpty) {
    CMainDlg& dlg = Start(std::nullopt, {});
    AddGroup();
    ExpectShown({"New Group"}, 0, 0, 0);
    EXPECT_EQ(dlg.Store().m_currentGroup, 0);
    window.Close();
    EXPECT_EQ(TempFolder::Get("New Group"), FileBytes().Int32(0).Int32(0).String());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"New Group"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, SwitchWithNothingSelectedDoesNothing) {
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "C"}), {{"A", WithTail(kA.Bytes())}, {"C", kC.Bytes()}});

    window.ChooseGroup(-1);
    EXPECT_EQ(TempFolder::Get("A"), WithTail(kA.Bytes()));  // not saved
    EXPECT_EQ(dlg.Store().m_currentGroup, 0);
    EXPECT_EQ(dlg.Store().m_groupCount, 2);
    ExpectShown({"A", "C"}, -1, 1, 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Loading.

TEST_F(GroupLifecycle, LoadSetsTheStoredColumnWidthsByTheirLow16Bits) {
    const GroupFileData group{{{"a", 0}, {"b", 0}, {"c", 0}}, {{"1", "2", "3"}}, {65636, 42, -65456}};
    CMainDlg& dlg = Start(GroupListBytes(1, 0, {"G"}), {{"G", group.Bytes()}});

    EXPECT_EQ(dlg.RecordList().GetColumnWidth(0), 100);
    EXPECT_EQ(dlg.RecordList().GetColumnWidth(1), 42);
    EXPECT_EQ(dlg.RecordList().GetColumnWidth(2), 80);  // 0xFFFF0050
    EXPECT_EQ(dlg.Store().m_columnWidths[0], 65636);     // the store keeps all 32 bits
    window.Close();

    GroupFileData saved = group;
    saved.widths = {100, 42, 80};  // a save writes what the list reports
    EXPECT_EQ(TempFolder::Get("G"), saved.Bytes());
}

TEST_F(GroupLifecycle, DirectoryInTheOpenGroupsPlaceIsReportedAndNothingIsWritten) {
    ::CreateDirectoryA("D", nullptr);
    const std::string groupList = LongForm(2, 1, {"A", "D"});
    Start(groupList, {{"A", WithTail(kA.Bytes())}});

    ExpectOneErrorBox(NotFoundText("D"));
    ExpectShown({"A", "D"}, 1, 0, 0);  // start-up went on after the report
    window.Close();

    EXPECT_TRUE(boxes.boxes.empty());  // no save of D was tried
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "D\\", "fileconfig.ctrl"}));
    EXPECT_EQ(TempFolder::Get("A"), WithTail(kA.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "D"}));
}

// ---------------------------------------------------------------------------
// Failures: a store that was not loaded whole is never written anywhere, and a
// failed save leaves every file as it was.

// A damaged open group at start-up is reported as any failed load, and
// start-up still completes: title, list styles, every group in the combo box
// with the open one selected, and a switch that works.
TEST_F(GroupLifecycle, CutOpenGroupAtStartUpLeavesEveryGroupWithinReach) {
    const std::string shortB = Short(kB.Bytes());
    CMainDlg& dlg = Start(GroupListBytes(3, 1, {"A", "B", "C"}),
                          {{"A", WithTail(kA.Bytes())}, {"B", shortB}, {"C", WithTail(kC.Bytes())}});

    ExpectOneErrorBox("An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(dlg.GetWindowText(), CString("Tolvek"));
    EXPECT_EQ(::SendMessageA(window.Item(IDC_RECORD_LIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
              LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    ExpectShown({"A", "B", "C"}, 1, 0, 0);  // nothing of B is shown
    EXPECT_EQ(dlg.Panel().m_fieldCount, 0);

    // A record added now could never be saved: refused with a message.
    const int recordsRead = dlg.RecordList().GetItemCount();
    window.Click(IDC_ADD_RECORD);
    ExpectOneBox(boxes, "Группа не загружена: её файл не удалось прочитать целиком. Группа не изменена, файл группы "
                    "не изменён.",
                    MB_ICONEXCLAMATION, Main());
    EXPECT_EQ(dlg.RecordList().GetItemCount(), recordsRead);
    ExpectShown({"A", "B", "C"}, 1, 0, 0);

    window.ChooseGroup(0);
    EXPECT_TRUE(boxes.boxes.empty());
    ExpectShown({"A", "B", "C"}, 0, 1, 1);
    EXPECT_EQ(TempFolder::Get("B"), shortB);  // leaving B wrote nothing
    Type(0, "Ева");
    window.Close();

    GroupFileData edited = kA;
    edited.records[0][0] = "Ева";
    EXPECT_EQ(TempFolder::Get("A"), edited.Bytes());
    EXPECT_EQ(TempFolder::Get("B"), shortB);
    EXPECT_EQ(TempFolder::Get("C"), WithTail(kC.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(3, 0, {"A", "B", "C"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "C", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, ShortGroupFileIsReportedAndNeverWrittenBack) {
    const std::string shortB = Short(kB.Bytes());
    CMainDlg& dlg = Start(GroupListBytes(3, 0, {"A", "B", "C"}),
                          {{"A", WithTail(kA.Bytes())}, {"B", shortB}, {"C", WithTail(kC.Bytes())}});

    window.ChooseGroup(1);
    ExpectOneErrorBox("An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());  // saved before the switch, as usual
    EXPECT_EQ(dlg.Store().m_currentGroup, 1);     // B counts as the open group
    EXPECT_EQ(window.ComboSelection(), 1);
    EXPECT_EQ(dlg.Store().m_propertyCount, 0);  // what was read counts for nothing
    EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
    ExpectShown({"A", "B", "C"}, 1, 0, 0);

    window.ChooseGroup(1);  // trying again saves nothing and fails again
    ExpectOneErrorBox("An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(TempFolder::Get("B"), shortB);

    window.ChooseGroup(2);  // leaving B saves nothing either
    EXPECT_EQ(TempFolder::Get("B"), shortB);
    ExpectShown({"A", "B", "C"}, 2, 1, 3);
    window.Close();  // C was loaded whole: it is saved again

    EXPECT_EQ(TempFolder::Get("B"), shortB);
    EXPECT_EQ(TempFolder::Get("C"), kC.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(3, 2, {"A", "B", "C"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "C", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, ShortGroupFileIsNotWrittenAtClose) {
    const std::string shortB = Short(kB.Bytes());
    Start(GroupListBytes(2, 0, {"A", "B"}), {{"A", kA.Bytes()}, {"B", shortB}});
    window.ChooseGroup(1);
    ExpectOneErrorBox("An attempt was made to access an unnamed file past its end.");

    window.Close();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(TempFolder::Get("B"), shortB);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "B"}));
}

// The partly read store must not reach a new group's file either, when every
// group has gone and the group manager opens a first new one.
TEST_F(GroupLifecycle, PartlyLoadedStoreNeverReachesANewGroupsFile) {
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "B"}), {{"A", kA.Bytes()}, {"B", Short(kB.Bytes())}});
    window.ChooseGroup(1);
    ExpectOneErrorBox("An attempt was made to access an unnamed file past its end.");
    ::DeleteFileA("A");
    ::DeleteFileA("B");
    window.ChooseGroup(1);  // B is dropped, A cannot be loaded
    window.ChooseGroup(0);  // A is dropped: no group is left
    ASSERT_EQ(dlg.Store().m_groupCount, 0);

    const std::string empty = FileBytes().Int32(0).Int32(0).String();
    AddGroup();
    EXPECT_EQ(TempFolder::Get("New Group"), empty);
    window.Close();

    EXPECT_EQ(TempFolder::Get("New Group"), empty);
    EXPECT_EQ(TempFolder::Names(), (Names{"New Group", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycle, GroupFileHeldOpenByAnotherProgramIsNotFoundAndStaysWhole) {
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "B"}), {{"A", kA.Bytes()}, {"B", WithTail(kB.Bytes())}});
    HeldFile held("B");
    ASSERT_TRUE(held.Held());

    window.ChooseGroup(1);
    ExpectOneErrorBox(NotFoundText("B"));
    EXPECT_EQ(dlg.Store().m_propertyCount, 0);  // nothing was read: the store counts what the empty list shows
    EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
    window.Close();

    EXPECT_TRUE(boxes.boxes.empty());
    held.Release();
    EXPECT_EQ(TempFolder::Get("B"), WithTail(kB.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "B"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));
}

TEST_F(GroupLifecycle, FailedSaveAtASwitchKeepsTheOpenGroupAndItsFile) {
    CMainDlg& dlg = Start(GroupListBytes(2, 0, {"A", "B"}), {{"A", WithTail(kA.Bytes())}, {"B", kB.Bytes()}});
    HeldFile held("A");
    ASSERT_TRUE(held.Held());

    window.ChooseGroup(1);
    ExpectOneErrorBox(NotFoundText("A"));
    ExpectShown({"A", "B"}, 0, 1, 1);  // A stays open and selected
    EXPECT_EQ(dlg.Store().m_currentGroup, 0);
    held.Release();
    EXPECT_EQ(TempFolder::Get("A"), WithTail(kA.Bytes()));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));

    window.Close();  // now the save goes through
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// A group list that another program holds at start-up.

class GroupLifecycleHeldList : public GroupLifecycle {
protected:
    // The list [A, C] with C open, and a tail that a write would drop; another
    // program holds it from before start-up and lets go after `releaseAfter`
    // milliseconds (0: it holds on). Then the main window opens.
    CMainDlg& StartWithTheListHeld(DWORD releaseAfter = 0) {
        TempFolder::Put("fileconfig.ctrl", kList);
        held.emplace("fileconfig.ctrl");
        EXPECT_TRUE(held->Held());
        if (releaseAfter)
            m_release = std::thread([this, releaseAfter] {
                ::Sleep(releaseAfter);
                held->Release();
            });
        return Start(std::nullopt, {{"A", kA.Bytes()}, {"C", WithTail(kC.Bytes())}});
    }
    void TearDown() override {
        if (m_release.joinable())
            m_release.join();
    }

    const std::string kList = LongForm(2, 1, {"A", "C"});
    std::optional<HeldFile> held;

private:
    std::thread m_release;
};

TEST_F(GroupLifecycleHeldList, ForAMomentAtStartUpIsWaitedFor) {
    CMainDlg& dlg = StartWithTheListHeld(100);

    ExpectShown({"A", "C"}, 1, 1, 3);
    EXPECT_EQ(dlg.Store().m_currentGroup, 1);
    window.Close();

    EXPECT_EQ(TempFolder::Get("C"), kC.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "C"}));  // read whole: written anew
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupLifecycleHeldList, ThroughStartUpIsLeftAsItWasWithoutGroupChanges) {
    CMainDlg& dlg = StartWithTheListHeld();

    ExpectShown({}, -1, 0, 0);  // as without a list, and silently
    EXPECT_EQ(dlg.Store().m_groupCount, 0);
    held->Release();  // a write at close would now go through
    window.Close();

    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), kList);
    EXPECT_EQ(TempFolder::Get("C"), WithTail(kC.Bytes()));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "C", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// After the user changed the groups the list is written: the user's groups
// first, then the names that were never read.
TEST_F(GroupLifecycleHeldList, ThroughStartUpKeepsTheNamesNeverReadWhenTheUserAddsAGroup) {
    StartWithTheListHeld();
    held->Release();

    AddGroup();
    window.Close();

    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(3, 0, {"New Group", "A", "C"}));
    EXPECT_EQ(TempFolder::Get("New Group"), FileBytes().Int32(0).Int32(0).String());
    EXPECT_TRUE(boxes.boxes.empty());
}

// A name the user saw and that went away (here dropped, its file gone) is not
// brought back.
TEST_F(GroupLifecycle, ShortGroupListIsWrittenAnewWhenAGroupIsDropped) {
    Start(GroupListBytes(3, 0, {"A", "B"}), {{"A", kA.Bytes()}, {"C", kC.Bytes()}});
    ExpectShown({"A", "B", ""}, 0, 1, 1);

    window.ChooseGroup(1);  // B's file has gone: dropped
    ExpectShown({"A", ""}, 0, 1, 1);
    window.Close();

    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", ""}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A save that fails at close: reported once, and the group list file keeps
// what it held before.
struct FailedCloseCase {
    const char* test;
    const char* held;     // the file that another program holds open, if any
    bool directoryForB;   // B's file replaced by a folder of that name
    bool groupSaved;      // B is written before the failure
};
void PrintTo(const FailedCloseCase& c, std::ostream* os) { *os << c.test; }

const FailedCloseCase kFailedCloses[] = {
    {"OpenGroupFileHeld", "B", false, false},
    {"OpenGroupFileIsAFolder", nullptr, true, false},
    {"GroupListFileHeld", "fileconfig.ctrl", false, true},
};

class GroupLifecycleFailedClose : public GroupLifecycle, public ::testing::WithParamInterface<FailedCloseCase> {};

TEST_P(GroupLifecycleFailedClose, LeavesTheGroupListAsItWas) {
    const FailedCloseCase& c = GetParam();
    const std::string groupList = GroupListBytes(2, 0, {"A", "B"});
    Start(groupList, {{"A", kA.Bytes()}, {"B", WithTail(kB.Bytes())}});
    window.ChooseGroup(1);  // the group list now says B is open
    if (c.directoryForB) {
        ::DeleteFileA("B");
        ::CreateDirectoryA("B", nullptr);
    }
    HeldFile held(c.held ? c.held : "");
    ASSERT_EQ(held.Held(), c.held != nullptr);

    window.Close();
    ExpectOneErrorBox(NotFoundText(c.held ? c.held : "B"));
    held.Release();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), groupList);
    if (!c.directoryForB) {
        EXPECT_EQ(TempFolder::Get("B"), c.groupSaved ? kB.Bytes() : WithTail(kB.Bytes()));
    }
    EXPECT_EQ(TempFolder::Names(), (Names{"A", c.directoryForB ? "B\\" : "B", "fileconfig.ctrl"}));
}

INSTANTIATE_TEST_SUITE_P(, GroupLifecycleFailedClose, ::testing::ValuesIn(kFailedCloses),
                         [](const auto& info) { return std::string(info.param.test); });

// ---------------------------------------------------------------------------
// Shut-down of the modal main window: Enter, Escape and the close box each save.

struct ShutDownCase {
    const char* test;
    UINT message;
    WPARAM wParam;
    INT_PTR result;
};
void PrintTo(const ShutDownCase& c, std::ostream* os) { *os << c.test; }

const ShutDownCase kShutDowns[] = {
    {"Enter", WM_COMMAND, IDOK, IDOK},
    {"Escape", WM_COMMAND, IDCANCEL, IDCANCEL},
    {"CloseBox", WM_SYSCOMMAND, SC_CLOSE, IDCANCEL},
};

class GroupLifecycleShutDown : public ::testing::TestWithParam<ShutDownCase> {};

TEST_P(GroupLifecycleShutDown, SavesTheOpenGroupAndTheGroupList) {
    const ShutDownCase& c = GetParam();
    TempFolder folder;
    MessageBoxRecorder boxes;
    TempFolder::Put("fileconfig.ctrl", LongForm(2, 1, {"A", "B"}));
    TempFolder::Put("A", WithTail(kA.Bytes()));
    TempFolder::Put("B", WithTail(kB.Bytes()));
    InitControlsOnce();
    ModalDialogs modal([&](CDialog& dialog) { ::PostMessageA(dialog.GetSafeHwnd(), c.message, c.wParam, 0); });

    const auto dlg = std::make_unique<CMainDlg>();
    EXPECT_EQ(dlg->DoModal(), c.result);

    EXPECT_EQ(modal.opened, std::vector<UINT>{IDD_MAIN_DIALOG});
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("A"), WithTail(kA.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "B"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(, GroupLifecycleShutDown, ::testing::ValuesIn(kShutDowns),
                         [](const auto& info) { return std::string(info.param.test); });

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Work that could never be saved is refused before it is typed.

// With no group open, or the open group's file gone, "Добавить запись" and
// "Свойства записи..." say why and change nothing; the panel takes no typing.
TEST_F(GroupLifecycle, NoWorkIsTakenWhereItCouldNotBeSaved) {
    struct Case {
        const char* what;
        bool groups;  // [A, B] with B open and its file deleted; or no group at all
        const char* text;
    };
    const Case cases[] = {
        {"no group", false, "Группа не открыта. Сначала создайте группу: нажмите «Группы...», затем «Добавить»."},
        {"the open group's file gone", true,
         "Файла этой группы нет в папке данных, и сохранить её некуда. Группа не изменена."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        MessageBoxRecorder boxes;
        MainWindow window;
        if (c.groups) {
            TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 1, {"A", "B"}));
            TempFolder::Put("A", kA.Bytes());
            TempFolder::Put("B", kB.Bytes());
        }
        CMainDlg& dlg = window.Open();
        if (c.groups) {
            ::DeleteFileA("B");  // meanwhile, by another program
            ASSERT_EQ(window.ListColumnCount(), 2);
        }
        const Names filesBefore = TempFolder::Names();
        ModalDialogs modal([](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
        for (const int button : {IDC_ADD_RECORD, IDC_RECORD_PROPERTIES}) {
            window.Click(button);
            ExpectOneBox(boxes, c.text, MB_ICONEXCLAMATION, dlg.GetSafeHwnd());
        }
        EXPECT_TRUE(modal.opened.empty()) << "a dialog opened";
        EXPECT_EQ(dlg.RecordList().GetItemCount(), c.groups ? 2 : 0);
        EXPECT_EQ(dlg.Store().m_propertyCount, c.groups ? 2 : 0);
        for (int i = 0; i < dlg.Panel().m_fieldCount; ++i)
            EXPECT_TRUE(dlg.Panel().m_edits[i].GetStyle() & ES_READONLY) << "field " << i;
        window.Close();
        EXPECT_EQ(TempFolder::Names(), c.groups ? filesBefore : Names{"fileconfig.ctrl"});
        EXPECT_EQ(TempFolder::Get("A"), c.groups ? std::optional<std::string>(kA.Bytes()) : std::nullopt);
        EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"),
                  c.groups ? GroupListBytes(2, 1, {"A", "B"}) : GroupListBytes(0, 0, {}));
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

// A list that counts no group but has names after the count was not read
// whole: without a change of groups it stays byte for byte, and a group added
// keeps the names after the user's own.
TEST_F(GroupLifecycle, ListWithNamesBeyondItsCountIsKeptAndItsNamesTooAfterAChange) {
    const std::string list = FileBytes().Int32(0).Int32(0).Str("A").Str("C").String();
    Start(list, {{"A", kA.Bytes()}, {"C", kC.Bytes()}});
    ExpectShown({}, -1, 0, 0);
    window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), list);

    window.Open();
    AddGroup();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(3, 0, {"New Group", "A", "C"}));
    EXPECT_EQ(window.ComboItems(), (Names{"New Group", "A", "C"}));
    window.Close();
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("C"), kC.Bytes());
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
