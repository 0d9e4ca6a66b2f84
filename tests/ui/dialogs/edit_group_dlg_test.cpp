// The group manager opened from the real main window's button 1017 and driven
// inside its real modal loop: its template, adding, renaming (typed key by key
// and pasted), deleting, and what reaches the disk, byte for byte. Every test
// runs in a fresh folder; the files are made and checked with FileBytes.
#include "support/dialog_template.h"
#include "support/keyboard.h"
#include "support/modal_dialogs.h"
#include "support/record_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Groups = std::vector<std::pair<std::string, GroupFileData>>;

const std::string kEmptyGroup(8, '\0');
const std::string kNewGroupTaken = "Группа с таким же имене существует переименуйте имя группы";
const std::string kNameTaken = "Группа с таким же именем уже есть";
const std::string kConfirmDelete = "Вы уверены что хотите удалить данную группу?";

const GroupFileData kA{{{"Имя", 7}}, {{"Боб"}}, {90}};
const GroupFileData kB{{{"Name", 1}, {"Phone", 2}}, {{"Ann", "123"}, {"Bob", "456"}}, {80, 120}};

// What the group manager shows: its list box, the list box's selection and the name edit.
struct ManagerView {
    Names list;
    int selection = -2;
    std::string name;
};

ManagerView ViewOf(CDialog& manager) {
    ManagerView view;
    const HWND list = manager.GetDlgItem(IDC_GROUP_LIST);
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        view.list.emplace_back(text);
    }
    view.selection = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    view.name = TextOf(manager.GetDlgItem(IDC_GROUP_NAME));
    return view;
}

// A click on one of the manager's buttons.
void Press(CDialog& manager, int id) { ::SendMessageA(manager.GetDlgItem(id), BM_CLICK, 0, 0); }

// Chooses list entry `index` as a click does: the selection, then LBN_SELCHANGE.
void Choose(CDialog& manager, int index) {
    const HWND list = manager.GetDlgItem(IDC_GROUP_LIST);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(manager.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_GROUP_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// Pastes `name` into the name edit and leaves it for the list box (EN_KILLFOCUS).
void PasteName(CDialog& manager, const std::string& name) {
    const HWND edit = manager.GetDlgItem(IDC_GROUP_NAME);
    ::SetFocus(edit);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SetFocus(manager.GetDlgItem(IDC_GROUP_LIST));
}

// Group `name`'s data with `value` typed over record 0's first value.
GroupFileData Edited(const GroupFileData& group, const std::string& value) {
    GroupFileData edited = group;
    edited.records[0][0] = value;
    return edited;
}

class GroupManager : public ::testing::Test {
protected:
    // Puts the groups' files and the group list (none without groups), then opens the main window.
    CMainDlg& Start(const Groups& groups, int open = 0) {
        if (!groups.empty())
            PutGroups(groups, open);
        return window.Open();
    }
    // Opens the group manager with button 1017 and runs `steps` inside its
    // modal loop; returns what it shows after the last one.
    ManagerView Manage(std::vector<ModalDialogs::Step> steps) {
        ManagerView last;
        steps.push_back([&](CDialog& manager) { last = ViewOf(manager); });
        ModalDialogs modal({{IDD_EDIT_GROUP, std::move(steps)}});
        window.Click(IDC_GROUPS);
        EXPECT_EQ(modal.opened, std::vector<UINT>{IDD_EDIT_GROUP});
        return last;
    }
    Names GroupList() {
        Names names;
        for (int i = 0; i < window->Store().m_groupCount; ++i)
            names.push_back(StdString(window->Store().m_groups[i]));
        return names;
    }
    // The manager's list, the combo box and the group list agree; the combo box
    // selects the open group, the list box the entry the edit shows.
    void ExpectInLine(const ManagerView& view) {
        const Names groups = GroupList();
        EXPECT_EQ(view.list, groups);
        EXPECT_EQ(window.ComboItems(), groups);
        const int current = window->Store().m_currentGroup;
        EXPECT_EQ(window.ComboSelection(), current < static_cast<int>(groups.size()) ? current : -1);
        if (groups.empty()) {
            EXPECT_EQ(view.selection, -1);
            EXPECT_EQ(view.name, "");
        } else {
            ASSERT_GE(view.selection, 0);
            ASSERT_LT(view.selection, static_cast<int>(view.list.size()));
            EXPECT_EQ(view.list[view.selection], view.name);
        }
    }
    // The texts of the boxes shown since the last look.
    Names BoxTexts() {
        Names texts;
        for (const MessageBoxRecorder::Box& box : boxes.boxes)
            texts.push_back(box.text);
        boxes.boxes.clear();
        return texts;
    }
    // The open group gets a property "Имя" in the property editor and a
    // record, a value is typed, and the main window closes.
    void AddWorkAndClose() {
        ModalDialogs editor({{IDD_RECORD_TYPE, {[](CDialog& dialog) {
                                  ::SendMessageA(dialog.GetDlgItem(IDC_ADD_PROPERTY), BM_CLICK, 0, 0);
                                  ::SetDlgItemTextA(dialog.GetSafeHwnd(), IDC_PROPERTY_NAME, "Имя");
                              }}}});
        window.Click(IDC_RECORD_PROPERTIES);
        window.Click(IDC_ADD_RECORD);
        TypeIntoField(*window, 0, "Ева");
        window.Close();
    }

    TempFolder folder;
    MessageBoxRecorder boxes{IDYES};
    MainWindow window;
};

TEST_F(GroupManager, OpensFromButton1017WithItsCaptionAndNoOkOrCancel) {
    CMainDlg& dlg = Start({});
    // Wider than the main window: away from the screen's edge it can stand centred.
    ::SetWindowPos(dlg.GetSafeHwnd(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    std::string caption;
    HWND owner = nullptr;
    Manage({[&](CDialog& manager) {
        caption = TextOf(manager.GetSafeHwnd());
        owner = ::GetWindow(manager.GetSafeHwnd(), GW_OWNER);
        ExpectDialogFrame(manager.GetSafeHwnd(), 280, 83);
        ExpectCentredOverOwner(manager.GetSafeHwnd());
    }});
    EXPECT_EQ(caption, "Добаление/Удаление групп");
    EXPECT_EQ(owner, dlg.GetSafeHwnd());
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Adding.

// The dialog is closed while the name edit has the focus: the unchanged name
// brings no message.
TEST_F(GroupManager, AddToAnEmptyListOpensTheNewGroup) {
    CMainDlg& dlg = Start({});
    const ManagerView view = Manage({[](CDialog& manager) {
        Press(manager, IDC_ADD_GROUP);
        ::SetFocus(manager.GetDlgItem(IDC_GROUP_NAME));
    }});

    EXPECT_EQ(view.list, Names{"New Group"});
    EXPECT_EQ(view.selection, 0);
    EXPECT_EQ(view.name, "New Group");
    ExpectInLine(view);
    EXPECT_EQ(window.ComboSelection(), 0);
    EXPECT_EQ(dlg.Store().m_groupCount, 1);
    EXPECT_EQ(dlg.Store().m_currentGroup, 0);
    EXPECT_EQ(TempFolder::Get("New Group"), kEmptyGroup);
    EXPECT_EQ(TempFolder::Names(), (Names{"New Group", "fileconfig.ctrl"}));  // the group list is written at once
    window.Close();

    EXPECT_EQ(TempFolder::Get("New Group"), kEmptyGroup);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"New Group"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupManager, AddToAListLeavesTheOpenGroupOpen) {
    CMainDlg& dlg = Start({{"A", kA}, {"B", kB}}, 1);
    const ManagerView view = Manage({[](CDialog& manager) { Press(manager, IDC_ADD_GROUP); }});

    EXPECT_EQ(view.list, (Names{"A", "B", "New Group"}));
    EXPECT_EQ(view.selection, 2);
    ExpectInLine(view);
    EXPECT_EQ(dlg.Store().m_currentGroup, 1);
    EXPECT_EQ(dlg.Store().m_recordCount, 2);  // B's records still on screen
    EXPECT_EQ(window.ComboSelection(), 1);
    window.Close();

    EXPECT_EQ(TempFolder::Get("New Group"), kEmptyGroup);
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(3, 1, {"A", "B", "New Group"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

struct AddRefusal {
    const char* test;
    int groups;            // groups G0, G1, ... with files
    const char* listedOnly;  // a group in the list whose file has gone, if any
    bool strayFile;        // a file "New Group" that belongs to no group
    int adds;
    Names addedGroups;     // what the adds added before the refusal
    std::string box;
};
void PrintTo(const AddRefusal& c, std::ostream* os) { *os << c.test; }

const AddRefusal kAddRefusals[] = {
    {"SecondAdd", 1, nullptr, false, 2, {"New Group"}, kNewGroupTaken},
    {"StrayFile", 1, nullptr, true, 1, {}, kNewGroupTaken},
    {"GroupWithoutItsFile", 1, "New Group", false, 1, {}, kNewGroupTaken},
    {"FiftyGroups", 50, nullptr, false, 1, {}, "Групп уже 50. Чтобы добавить новую, удалите одну из них."},
};

class GroupManagerAddRefusal : public GroupManager, public ::testing::WithParamInterface<AddRefusal> {};

TEST_P(GroupManagerAddRefusal, ShowsWhyAndCreatesNothing) {
    const AddRefusal& c = GetParam();
    Groups groups;
    for (int i = 0; i < c.groups; ++i)
        groups.emplace_back("G" + std::to_string(i), GridGroup(1, 1));
    Names listed;
    for (const auto& group : groups)
        listed.push_back(group.first);
    if (c.listedOnly) {
        listed.push_back(c.listedOnly);
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(static_cast<int32_t>(listed.size()), 0, listed));
        for (const auto& [name, data] : groups)
            TempFolder::Put(name.c_str(), data.Bytes());
        window.Open();
    } else {
        Start(groups);
    }
    if (c.strayFile)
        TempFolder::Put("New Group", "stray");
    const Names filesBefore = TempFolder::Names();

    std::vector<ModalDialogs::Step> steps(c.adds, [](CDialog& manager) { Press(manager, IDC_ADD_GROUP); });
    const ManagerView view = Manage(steps);

    Names expected = listed;
    expected.insert(expected.end(), c.addedGroups.begin(), c.addedGroups.end());
    EXPECT_EQ(GroupList(), expected);
    ExpectInLine(view);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "ui_tests");
    EXPECT_EQ(boxes.boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(BoxTexts(), Names{c.box});
    if (c.strayFile) {
        EXPECT_EQ(TempFolder::Get("New Group"), "stray");
    }
    Names files = filesBefore;
    if (!c.addedGroups.empty()) {
        files.push_back("New Group");
        std::sort(files.begin(), files.end());
    }
    EXPECT_EQ(TempFolder::Names(), files);
}

INSTANTIATE_TEST_SUITE_P(, GroupManagerAddRefusal, ::testing::ValuesIn(kAddRefusals),
                         [](const auto& info) { return std::string(info.param.test); });

// ---------------------------------------------------------------------------
// Renaming.

// The name is typed key by key through the dialog's modal loop: Tab applies
// it, and so does Escape, which closes the dialog while the edit has the focus.
TEST_F(GroupManager, TypedNameRenamesTheOpenGroupAndLaterSavesGoThere) {
    CMainDlg& dlg = Start({{"A", kA}, {"B", kB}});
    ManagerView afterTab;
    int focusAfterTab = 0;
    const auto typeOver = [](CDialog& manager, const std::string& text) {
        const HWND edit = manager.GetDlgItem(IDC_GROUP_NAME);
        ::SetFocus(edit);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        PostTyping(edit, text);
    };
    ModalDialogs modal({{IDD_EDIT_GROUP,
                         {
                             [&](CDialog& manager) { typeOver(manager, "Дом 1"); },
                             [&](CDialog& manager) { PostKey(manager.GetDlgItem(IDC_GROUP_NAME), VK_TAB, '\t'); },
                             [&](CDialog& manager) {
                                 afterTab = ViewOf(manager);
                                 focusAfterTab = ::GetDlgCtrlID(::GetFocus());
                                 typeOver(manager, "Ёлка");
                             },
                             [&](CDialog& manager) { PostKey(manager.GetDlgItem(IDC_GROUP_NAME), VK_ESCAPE, 0x1B); },
                         }}});
    window.Click(IDC_GROUPS);

    EXPECT_EQ(modal.endedByScript, 0);  // Escape closed it
    EXPECT_EQ(focusAfterTab, IDC_GROUP_LIST);
    EXPECT_EQ(afterTab.list, (Names{"Дом 1", "B"}));
    EXPECT_EQ(afterTab.selection, 0);
    EXPECT_EQ(afterTab.name, "Дом 1");
    EXPECT_EQ(GroupList(), (Names{"Ёлка", "B"}));
    EXPECT_EQ(window.ComboItems(), (Names{"Ёлка", "B"}));
    EXPECT_EQ(window.ComboSelection(), 0);
    EXPECT_EQ(dlg.Store().m_currentGroup, 0);
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "fileconfig.ctrl", "Ёлка"}));
    EXPECT_EQ(TempFolder::Get("Ёлка"), kA.Bytes());  // moved, not written

    TypeIntoField(dlg, 0, "Ева");
    window.ChooseGroup(1);
    EXPECT_EQ(TempFolder::Get("Ёлка"), Edited(kA, "Ева").Bytes());
    window.Close();
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"Ёлка", "B"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"B", "fileconfig.ctrl", "Ёлка"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GroupManager, NewLetterCaseRenamesTheFile) {
    Start({{"abc", kA}, {"дом", kB}}, 1);
    const ManagerView view = Manage({
        [](CDialog& manager) { PasteName(manager, "ABC"); },
        [](CDialog& manager) {
            Choose(manager, 1);
            PasteName(manager, "Дом");
        },
    });
    EXPECT_EQ(GroupList(), (Names{"ABC", "Дом"}));
    EXPECT_EQ(view.selection, 1);
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Names(), (Names{"ABC", "fileconfig.ctrl", "Дом"}));
    EXPECT_EQ(TempFolder::Get("ABC"), kA.Bytes());
    window.Close();
    EXPECT_EQ(TempFolder::Get("Дом"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"ABC", "Дом"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A name that is no plain, free file name in the data folder is refused with
// the reason, and a move that fails is reported; either way the edit shows the
// old name again and nothing on disk changes.
TEST_F(GroupManager, RenameRefusesHostileAndTakenNames) {
    const std::string kCharacters =
        "В имени группы нельзя использовать символы \\ / : * ? \" < > | и управляющие символы.";
    const std::string kDevice =
        "Такие имена Windows оставляет за устройствами (CON, PRN, AUX, NUL, COM1, LPT1 и т. п.). Выберите другое имя.";
    const std::string kFileNameTaken = "В папке данных уже есть файл с таким именем. Выберите другое имя.";
    const std::string kTooLong = "Имя группы слишком длинное для имени файла. Выберите имя покороче.";
    struct Case {
        int group;
        std::string name;
        std::string box;  // "": none
    };
    const Case cases[] = {
        {0, "A", ""},  // unchanged: nothing at all
        {0, "", "Имя группы не может быть пустым."},
        {0, "..\\A", kCharacters},
        {0, "sub/x", kCharacters},
        {0, "C:x", kCharacters},
        {0, "x*", kCharacters},
        {0, "x?", kCharacters},
        {0, "\"x\"", kCharacters},
        {0, "<x>", kCharacters},
        {0, "x|y", kCharacters},
        {0, "tab\there", kCharacters},
        {0, ".", "Имя группы не может состоять из одних точек."},
        {0, "..", "Имя группы не может состоять из одних точек."},
        {0, "A.", "Имя группы не может оканчиваться точкой или пробелом."},
        {0, "A ", "Имя группы не может оканчиваться точкой или пробелом."},
        {0, "CON", kDevice},
        {0, "nul.txt", kDevice},
        {0, "com1", kDevice},
        {0, "LPT9.log", kDevice},
        {0, "FileConfig.ctrl", "Так называется файл списка групп. Выберите другое имя."},
        {0, "COM1 .txt", kDevice},
        {0, "~tv0123abcd.7",
         "Так называются временные файлы, которые программа создаёт при сохранении. Выберите другое имя."},
        {0, "B", kNameTaken},
        {0, "b", kNameTaken},
        {0, "Stray", kFileNameTaken},
        {0, "Sub", kFileNameTaken},
        {0, std::string(256, 'n'), kTooLong},
        {0, std::string(128, '\xC4'), kTooLong},  // 256 bytes as UTF-8
        {1, "A", kNameTaken},
        {2, "D", "Имя этой группы не годится для имени файла, поэтому её нельзя переименовать. "
                 "Группу можно только удалить."},
        {3, "Back", TempFolder::FullPath("Gone") + " was not found."},  // the file layer's error
    };
    // "C:x" comes from the list file: it names no file of the folder. Gone's file has gone.
    const Names listed = {"A", "B", "C:x", "Gone"};
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(4, 0, listed));
    TempFolder::Put("A", kA.Bytes());
    TempFolder::Put("B", kB.Bytes());
    TempFolder::Put("Stray", "stray");
    ::CreateDirectoryA("Sub", nullptr);
    window.Open();

    std::vector<ModalDialogs::Step> steps;
    std::vector<std::pair<Names, std::string>> seen(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        steps.push_back([&, i](CDialog& manager) {
            Choose(manager, cases[i].group);
            PasteName(manager, cases[i].name);
            seen[i] = {BoxTexts(), ViewOf(manager).name};
        });
    const ManagerView view = Manage(steps);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(seen[i].first, cases[i].box.empty() ? Names{} : Names{cases[i].box});
        EXPECT_EQ(seen[i].second, listed[cases[i].group]);
    }
    EXPECT_EQ(GroupList(), listed);
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "Stray", "Sub\\", "fileconfig.ctrl"}));
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("Stray"), "stray");
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Deleting. Groups A to D have 1 to 4 records. The open group is edited
// before the delete and the group open afterwards after it: every edit must
// end up in its own group's file, and no other file may change.

struct DeleteCase {
    const char* test;
    int open;
    int deleted;
    Names missing;  // groups whose files have gone before the program starts
    Names left;
    std::string openAfter;  // "": no group is left
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.test; }

const DeleteCase kDeletes[] = {
    {"OpenGroupFirst", 0, 0, {}, {"B", "C", "D"}, "B"},
    {"OpenGroupFourth", 3, 3, {}, {"A", "B", "C"}, "A"},
    {"BeforeTheOpenGroup", 2, 0, {}, {"B", "C", "D"}, "C"},
    {"AfterTheOpenGroup", 1, 3, {}, {"A", "B", "C"}, "B"},
    {"BeforeTheOpenGroupWithAFileGoneBetween", 2, 0, {"B"}, {"B", "C", "D"}, "C"},
    {"OpenGroupFirstWithTheNextFileGone", 0, 0, {"B"}, {"C", "D"}, "C"},
    {"OpenGroupFourthWithTheFirstFileGone", 3, 3, {"A"}, {"B", "C"}, "B"},
    {"OpenGroupWhenEveryOtherFileHasGone", 0, 0, {"B", "C", "D"}, {}, ""},
};

class GroupManagerDelete : public GroupManager, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(GroupManagerDelete, DeletesTheChosenGroupAndKeepsEveryEditInItsOwnFile) {
    const DeleteCase& c = GetParam();
    const Names all = {"A", "B", "C", "D"};
    Groups groups;
    for (int i = 0; i < 4; ++i)
        groups.emplace_back(all[i], GridGroup(1, i + 1));
    CMainDlg& dlg = Start(groups, c.open);
    for (const std::string& name : c.missing)
        ::DeleteFileA(name.c_str());
    TypeIntoField(dlg, 0, "before");

    const ManagerView view = Manage({[&](CDialog& manager) {
        Choose(manager, c.deleted);
        Press(manager, IDC_DELETE_GROUP);
    }});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Подтверждение");
    EXPECT_EQ(boxes.boxes[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(BoxTexts(), Names{kConfirmDelete});
    EXPECT_EQ(GroupList(), c.left);
    ExpectInLine(view);
    EXPECT_EQ(view.selection, c.left.empty() ? -1 : 0);

    int openIndex = 0;
    if (c.openAfter.empty()) {
        EXPECT_EQ(dlg.Store().m_recordCount, 0);
        EXPECT_EQ(dlg.Store().m_propertyCount, 0);
        EXPECT_EQ(dlg.RecordList().GetItemCount(), 0);
    } else {
        openIndex = dlg.Store().m_currentGroup;
        ASSERT_LT(openIndex, static_cast<int>(c.left.size()));
        EXPECT_EQ(c.left[openIndex], c.openAfter);
        const int records = c.openAfter[0] - 'A' + 1;
        EXPECT_EQ(dlg.Store().m_recordCount, records);
        EXPECT_EQ(dlg.RecordList().GetItemCount(), records);
        TypeIntoField(dlg, 0, "after");
    }
    window.Close();

    Names files;
    for (int i = 0; i < 4; ++i) {
        const std::string& name = all[i];
        SCOPED_TRACE(name);
        const bool gone = i == c.deleted || std::count(c.missing.begin(), c.missing.end(), name) > 0;
        if (gone) {
            EXPECT_EQ(TempFolder::Get(name.c_str()), std::nullopt);
            continue;
        }
        files.push_back(name);
        GroupFileData expected = groups[i].second;
        if (name == c.openAfter)
            expected = Edited(expected, "after");
        else if (i == c.open)
            expected = Edited(expected, "before");
        EXPECT_EQ(TempFolder::Get(name.c_str()), expected.Bytes());
    }
    files.push_back("fileconfig.ctrl");
    EXPECT_EQ(TempFolder::Names(), files);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"),
              GroupListBytes(static_cast<int32_t>(c.left.size()), openIndex, c.left));
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(, GroupManagerDelete, ::testing::ValuesIn(kDeletes),
                         [](const auto& info) { return std::string(info.param.test); });

TEST_F(GroupManager, DeleteAnsweredNoOrWithNoGroupsChangesNothing) {
    Start({{"A", kA}});
    boxes.Answer(IDNO);
    const ManagerView view = Manage({[](CDialog& manager) { Press(manager, IDC_DELETE_GROUP); }});
    EXPECT_EQ(BoxTexts(), Names{kConfirmDelete});
    EXPECT_EQ(GroupList(), Names{"A"});
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());

    window.Close();
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(0, 0, {}));
    window.Open();
    const ManagerView empty = Manage({
        [](CDialog& manager) { Press(manager, IDC_DELETE_GROUP); },
        [](CDialog& manager) { PasteName(manager, "X"); },
    });
    ExpectInLine(empty);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl"}));
}

// A name from the list file that leaves the data folder reaches no file: the
// file it would reach stays, and the name only leaves the list. A name with a
// trailing dot reaches its file as the file system resolves it ("x." is "x"),
// which is then its own and goes with it.
TEST_F(GroupManager, DeletingANameThatIsNoFileNameOnlyDropsItFromTheList) {
    ::CreateDirectoryA("sub", nullptr);
    TempFolder::Put("x", "x's bytes");
    TempFolder::Put("sub\\y", "y's bytes");
    TempFolder::Put("A", kA.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(3, 0, {"A", "x.", "sub\\y"}));
    window.Open();
    const ManagerView view = Manage({
        [](CDialog& manager) {
            Choose(manager, 2);
            Press(manager, IDC_DELETE_GROUP);
        },
        [](CDialog& manager) {
            Choose(manager, 1);
            Press(manager, IDC_DELETE_GROUP);
        },
    });
    EXPECT_EQ(GroupList(), Names{"A"});
    ExpectInLine(view);
    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, kConfirmDelete}));
    EXPECT_EQ(TempFolder::Get("sub\\y"), "y's bytes");
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", "sub\\"}));
}

// Entries of the list that reach a file which is not theirs: the program's
// own file (a hard link beside the data), and the group list under its short
// alias. A rename is refused with the message for such names, a delete only
// drops the entry; the files stay byte for byte.
TEST_F(GroupManager, RenameAndDeleteTouchNoFileThatIsNotTheGroupsOwn) {
    char program[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    ASSERT_TRUE(::CreateHardLinkA("tolvek.exe", program, nullptr));
    TempFolder::Put("A", kA.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"A"}));
    char alias[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameA("fileconfig.ctrl", alias, MAX_PATH), 0u);
    ASSERT_STRNE(alias, "fileconfig.ctrl");
    const std::string listed = GroupListBytes(3, 0, {"A", "tolvek.exe", alias});
    TempFolder::Put("fileconfig.ctrl", listed);
    const std::string programBytes = TempFolder::Get("tolvek.exe").value_or("");
    const std::string kUnusable =
        "Имя этой группы не годится для имени файла, поэтому её нельзя переименовать. Группу можно только удалить.";
    window.Open();

    Manage({
        [](CDialog& manager) {
            Choose(manager, 1);
            PasteName(manager, "Renamed");
        },
        [alias](CDialog& manager) {
            Choose(manager, 2);
            PasteName(manager, "Renamed");
        },
    });
    EXPECT_EQ(BoxTexts(), (Names{kUnusable, kUnusable}));
    EXPECT_EQ(GroupList(), (Names{"A", "tolvek.exe", alias}));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), listed);
    EXPECT_EQ(TempFolder::Get("tolvek.exe"), programBytes);

    const ManagerView view = Manage({
        [](CDialog& manager) {
            Choose(manager, 2);
            Press(manager, IDC_DELETE_GROUP);
        },
        [](CDialog& manager) {
            Choose(manager, 1);
            Press(manager, IDC_DELETE_GROUP);
        },
    });
    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, kConfirmDelete}));
    EXPECT_EQ(GroupList(), Names{"A"});
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"A"}));
    EXPECT_EQ(TempFolder::Get("tolvek.exe"), programBytes);
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", "tolvek.exe"}));
}

// A group whose file cannot be deleted (read-only, or held by another
// program) stays: the user is told which file and why, and the entry, the
// combo box and the file stay as they were.
TEST_F(GroupManager, GroupWhoseFileCannotBeDeletedStays) {
    Start({{"A", kA}, {"B", kB}});
    ::SetFileAttributesA("B", FILE_ATTRIBUTE_READONLY);
    const ManagerView view = Manage({[](CDialog& manager) {
        Choose(manager, 1);
        Press(manager, IDC_DELETE_GROUP);
    }});
    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, "Файл группы «B» не удалось удалить: он доступен только для "
                                                 "чтения. Группа осталась в списке."}));
    EXPECT_EQ(GroupList(), (Names{"A", "B"}));
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "B"}));
    ::SetFileAttributesA("B", FILE_ATTRIBUTE_NORMAL);

    const HANDLE held = ::CreateFileA("B", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Manage({[](CDialog& manager) {
        Choose(manager, 1);
        Press(manager, IDC_DELETE_GROUP);
    }});
    ::CloseHandle(held);
    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, "Файл группы «B» не удалось удалить: его держит открытым "
                                                 "другая программа. Группа осталась в списке."}));
    EXPECT_EQ(GroupList(), (Names{"A", "B"}));
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
}

// After every change the group list on disk names exactly the groups shown,
// before any close.
TEST_F(GroupManager, EveryChangeReachesTheGroupListAtOnce) {
    Start({{"A", kA}});
    Manage({[](CDialog& manager) { Press(manager, IDC_ADD_GROUP); }});
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "New Group"}));
    Manage({[](CDialog& manager) {
        Choose(manager, 1);
        PasteName(manager, "BETA");
    }});
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "BETA"}));
    Manage({[](CDialog& manager) {
        Choose(manager, 1);
        PasteName(manager, "Beta");  // a new letter case
    }});
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "Beta"}));
    Manage({[](CDialog& manager) {
        Choose(manager, 0);
        Press(manager, IDC_DELETE_GROUP);
    }});
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"Beta"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"Beta", "fileconfig.ctrl"}));
    EXPECT_EQ(BoxTexts(), Names{kConfirmDelete});
}

// A rename whose list cannot be written (the list file read-only) is told,
// and undone: the file and the list keep the old name.
TEST_F(GroupManager, RenameWhoseListCannotBeWrittenIsToldAndUndone) {
    Start({{"A", kA}, {"B", kB}});
    ::SetFileAttributesA("fileconfig.ctrl", FILE_ATTRIBUTE_READONLY);
    const ManagerView view = Manage({[](CDialog& manager) {
        Choose(manager, 1);
        PasteName(manager, "Work");
    }});
    ::SetFileAttributesA("fileconfig.ctrl", FILE_ATTRIBUTE_NORMAL);
    const Names shown = BoxTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("fileconfig.ctrl"), std::string::npos) << shown[0];
    EXPECT_EQ(GroupList(), (Names{"A", "B"}));
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", "B"}));
    EXPECT_FALSE(TempFolder::Get("Work"));
}

// A switch that fails (the open group cannot be saved, or the group to open
// cannot be read) ends the delete: nothing is deleted, and the list box, the
// combo box, the group list and the disk still agree.
TEST_F(GroupManager, DeleteWhoseSaveFailsDeletesNothing) {
    Start({{"A", kA}, {"B", kB}});
    const HANDLE held = ::CreateFileA("A", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const ManagerView view = Manage({[](CDialog& manager) { Press(manager, IDC_DELETE_GROUP); }});
    ::CloseHandle(held);

    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, TempFolder::FullPath("A") + " was not found."}));
    EXPECT_EQ(GroupList(), (Names{"A", "B"}));
    ExpectInLine(view);
    EXPECT_EQ(window->Store().m_currentGroup, 0);
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("B"), kB.Bytes());
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "B", "fileconfig.ctrl"}));
}

TEST_F(GroupManager, DeleteWhoseSwitchFailsAfterADropKeepsEverythingInLine) {
    const std::string shortC = GridGroup(1, 3).Bytes().substr(0, GridGroup(1, 3).Bytes().size() - 1);
    Start({{"A", kA}, {"B", kB}, {"C", GridGroup(1, 3)}});
    TempFolder::Put("C", shortC);
    ::DeleteFileA("B");
    const ManagerView view = Manage({[](CDialog& manager) { Press(manager, IDC_DELETE_GROUP); }});

    // B was dropped, C chosen and its load failed: A stays.
    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, "An attempt was made to access an unnamed file past its end."}));
    EXPECT_EQ(GroupList(), (Names{"A", "C"}));
    ExpectInLine(view);
    EXPECT_EQ(window->Store().m_currentGroup, 1);
    window.Close();

    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("C"), shortC);  // a partly read group is never written
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", "C"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "C", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// With no group left the store is empty: a new first group starts empty, and
// what is done in it is saved into its own file.

TEST_F(GroupManager, DeletingTheLastGroupLeavesNothingAndANewFirstGroupStartsEmpty) {
    CMainDlg& dlg = Start({{"A", kA}});
    ManagerView afterDelete;
    int propertiesAfterDelete = -1, rowsAfterDelete = -1, columnsAfterDelete = -1, fieldsAfterDelete = -1;
    const ManagerView view = Manage({
        [](CDialog& manager) { Press(manager, IDC_DELETE_GROUP); },
        [&](CDialog& manager) {
            afterDelete = ViewOf(manager);
            propertiesAfterDelete = dlg.Store().m_propertyCount + dlg.Store().m_recordCount;
            rowsAfterDelete = dlg.RecordList().GetItemCount();
            columnsAfterDelete = window.ListColumnCount();
            fieldsAfterDelete = dlg.Panel().m_fieldCount;
            Press(manager, IDC_ADD_GROUP);
        },
    });
    EXPECT_EQ(afterDelete.list, Names{});
    EXPECT_EQ(afterDelete.name, "");
    EXPECT_EQ(propertiesAfterDelete, 0);
    EXPECT_EQ(rowsAfterDelete, 0);
    EXPECT_EQ(columnsAfterDelete, 0);
    EXPECT_EQ(fieldsAfterDelete, 0);
    EXPECT_EQ(GroupList(), Names{"New Group"});
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Get("New Group"), kEmptyGroup);
    EXPECT_EQ(BoxTexts(), Names{kConfirmDelete});

    AddWorkAndClose();
    EXPECT_EQ(TempFolder::Get("New Group"), (GroupFileData{{{"Имя", 0}}, {{"Ева"}}, {150}}.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"New Group"}));
    EXPECT_EQ(TempFolder::Names(), (Names{"New Group", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// The last group is one whose file failed to load: once it is deleted, the
// new first group's work is saved all the same.
TEST_F(GroupManager, NewFirstGroupAfterAFailedLoadIsSaved) {
    const std::string shortB = kB.Bytes().substr(0, kB.Bytes().size() - 1);
    Start({{"A", kA}, {"B", kB}});
    TempFolder::Put("B", shortB);
    window.ChooseGroup(1);
    EXPECT_EQ(BoxTexts(), Names{"An attempt was made to access an unnamed file past its end."});
    ::DeleteFileA("A");

    ManagerView afterFirstDelete;
    Manage({
        [](CDialog& manager) {
            Choose(manager, 1);
            Press(manager, IDC_DELETE_GROUP);  // A is dropped on the way, and B fails to load again
        },
        [&](CDialog& manager) {
            afterFirstDelete = ViewOf(manager);
            Press(manager, IDC_DELETE_GROUP);
        },
        [](CDialog& manager) { Press(manager, IDC_ADD_GROUP); },
    });
    EXPECT_EQ(afterFirstDelete.list, Names{"B"});
    EXPECT_EQ(BoxTexts(), (Names{kConfirmDelete, "An attempt was made to access an unnamed file past its end.",
                                 kConfirmDelete}));
    EXPECT_EQ(GroupList(), Names{"New Group"});

    AddWorkAndClose();
    EXPECT_EQ(TempFolder::Get("New Group"), (GroupFileData{{{"Имя", 0}}, {{"Ева"}}, {150}}.Bytes()));
    EXPECT_EQ(TempFolder::Names(), (Names{"New Group", "fileconfig.ctrl"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Run by the ctest entry ui_tests_disk_full, which lets this process write no
// file at all (ulimit -f 0): the group list, written first, cannot be written.
TEST_F(GroupManager, FailedCreateOfTheNewGroupIsReportedOnceAndAddsNothing) {
    if (!std::getenv("TOLVEK_FILE_SIZE_LIMIT_KB"))
        GTEST_SKIP() << "needs a file size limit (ctest entry ui_tests_disk_full)";
    Start({});
    const ManagerView view = Manage({[](CDialog& manager) { Press(manager, IDC_ADD_GROUP); }});
    EXPECT_EQ(BoxTexts(),
              Names{"There is not enough space on the disk for " + TempFolder::FullPath("fileconfig.ctrl") + "."});
    EXPECT_EQ(GroupList(), Names{});
    ExpectInLine(view);
    EXPECT_EQ(TempFolder::Names(), Names{});
}

}  // namespace
