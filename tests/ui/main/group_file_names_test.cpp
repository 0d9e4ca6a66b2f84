// Group names and the files they reach, in the real main window: names that
// reach a device or a file that is not a group are groups without a file, and
// the longest names, or a stray file at a save's temporary name, never stop a
// save. Every test runs in a fresh folder; files are made and checked byte by byte.
#include "framework/portable/file.h"
#include "support/group_files.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/record_views.h"
#include "support/std_string.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cctype>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

const GroupFileData kA{{{"Имя", 7}}, {{"Боб"}}, {90}};

// ---------------------------------------------------------------------------
// Names that reach no group file: the group stays in the list until it is
// picked, nothing is opened at start-up or saved when another group is
// chosen, nothing is reported; picked, it is dropped like a group whose file
// has gone. Whatever file the name would reach is never read nor written.

// Starts on the group list [A, `name`] with `name` open, chooses A, then
// `name`, and closes. `reached` is the file the name would reach, if any.
void ExpectGroupWithoutAFile(const std::string& name, const char* reached = nullptr) {
    TempFolder::Put("A", kA.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 1, {"A", name}));
    const std::optional<std::string> reachedBefore = reached ? TempFolder::Get(reached) : std::nullopt;
    const Names filesBefore = TempFolder::Names();
    MessageBoxRecorder boxes;
    MainWindow window;
    window.Open();
    EXPECT_EQ(window.ComboItems(), (Names{"A", name}));
    EXPECT_EQ(window.ComboSelection(), 1);
    EXPECT_EQ(window.ListColumnCount(), 0);  // nothing was loaded

    window.ChooseGroup(0);  // saving the open group writes nothing
    if (reached) {
        EXPECT_EQ(TempFolder::Get(reached), reachedBefore);
    }
    EXPECT_EQ(window->RecordList().GetItemCount(), 1);
    window.ChooseGroup(1);  // and it is dropped like a group whose file has gone
    EXPECT_EQ(window.ComboItems(), Names{"A"});
    window.Close();

    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"A"}));
    if (reached && std::string(reached) != "fileconfig.ctrl") {
        EXPECT_EQ(TempFolder::Get(reached), reachedBefore);
    }
    EXPECT_EQ(TempFolder::Names(), filesBefore);
}

struct NoFileCase {
    const char* test;
    const char* group;
    const char* reached;  // the file the name would reach, made a valid group file
};
void PrintTo(const NoFileCase& c, std::ostream* os) { *os << c.test; }

// Windows (and Wine) open the devices' names as devices: the serial port, the
// console, the null device; reading one shows up as an error box, or as a
// test that hangs. The other names reach the group list or leave the folder.
const NoFileCase kNoFileCases[] = {
    {"Com1", "COM1 .txt", nullptr},
    {"Aux", "AUX .txt", nullptr},
    {"Nul", "NUL .txt", nullptr},
    {"NulBare", "nul", nullptr},
    {"ConsoleIn", "CONIN$ .a", nullptr},
    {"Con", "con  .x", nullptr},
    {"Lpt1", "LPT1 .dat", nullptr},
    {"GroupListFile", "fileconfig.ctrl", "fileconfig.ctrl"},
    {"DriveRelative", "C:x", "x"},
    {"SubFolder", "sub\\x", "sub\\x"},
};

class NameReachingNoGroupFile : public ::testing::TestWithParam<NoFileCase> {
protected:
    TempFolder folder;
};

TEST_P(NameReachingNoGroupFile, IsAGroupWithoutAFile) {
    const NoFileCase& c = GetParam();
    ::CreateDirectoryA("sub", nullptr);
    if (c.reached && std::string(c.reached) != "fileconfig.ctrl")
        TempFolder::Put(c.reached, GroupFileData{{{"City", 3}}, {{"Oslo"}}, {60}}.Bytes() + "tail");
    ExpectGroupWithoutAFile(c.group, c.reached);
}

INSTANTIATE_TEST_SUITE_P(, NameReachingNoGroupFile, ::testing::ValuesIn(kNoFileCases),
                         [](const auto& info) { return std::string(info.param.test); });

class GroupFileNames : public ::testing::Test {
protected:
    TempFolder folder;
};

// The group list file under its short alias is the group list file.
TEST_F(GroupFileNames, ShortAliasOfTheGroupListIsAGroupWithoutAFile) {
    TempFolder::Put("fileconfig.ctrl", "");
    char alias[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameA("fileconfig.ctrl", alias, MAX_PATH), 0u);
    ASSERT_STRNE(alias, "fileconfig.ctrl");
    ExpectGroupWithoutAFile(alias);
}

// The program's own file, here reached through a hard link in the data folder.
TEST_F(GroupFileNames, ProgramsOwnFileIsAGroupWithoutAFile) {
    char program[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    ASSERT_TRUE(::CreateHardLinkA("tolvek.exe", program, nullptr));
    ExpectGroupWithoutAFile("tolvek.exe", "tolvek.exe");
}

// A name that an earlier version wrote with a trailing space or dot reaches,
// as the file system resolves it, the file without them: it is loaded, and
// saved back into that file.
TEST_F(GroupFileNames, NameEndingInASpaceReachesItsFileAndIsSavedThere) {
    const std::string home = "Дом ";
    const GroupFileData b{{{"Name", 1}}, {{"Ann"}}, {80}};
    TempFolder::Put("A", kA.Bytes());
    TempFolder::Put("Дом", b.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 1, {"A", home}));
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg& dlg = window.Open();
    EXPECT_EQ(window.ComboItems(), (Names{"A", home}));
    ASSERT_EQ(ListFirstColumn(dlg), Names{"Ann"});
    TypeIntoField(dlg, 0, "Ева");
    window.ChooseGroup(0);
    window.Close();

    EXPECT_EQ(TempFolder::Get("Дом"), (GroupFileData{{{"Name", 1}}, {{"Ева"}}, {80}}.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", home}));
    EXPECT_EQ(TempFolder::Names(), (Names{"A", "fileconfig.ctrl", "Дом"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Two entries that reach one file: the user is told once; the later one is a
// group without a file, so that the file is only ever written as the earlier
// group's.
TEST_F(GroupFileNames, TwoEntriesOfOneFileAreToldAndNeverBothWritten) {
    const GroupFileData home{{{"Name", 1}}, {{"Ann"}}, {80}};
    TempFolder::Put("Дом", home.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 1, {"Дом", "Дом "}));
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg& dlg = window.Open();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("«Дом» и «Дом »"), std::string::npos) << boxes.boxes[0].text;
    boxes.boxes.clear();
    EXPECT_EQ(window.ListColumnCount(), 0);  // the later entry is not loaded

    window.ChooseGroup(0);
    TypeIntoField(dlg, 0, "Ева");
    window.ChooseGroup(1);  // saves "Дом"; the later entry has no file and is dropped
    EXPECT_EQ(window.ComboItems(), Names{"Дом"});
    window.Close();

    EXPECT_EQ(TempFolder::Get("Дом"), (GroupFileData{{{"Name", 1}}, {{"Ева"}}, {80}}.Bytes()));
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(1, 0, {"Дом"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---------------------------------------------------------------------------
// Saves that the temporary file must not stop.

// The group B with `name` open; its value typed anew, then B saved by a switch
// to A and again at close.
void ExpectSavesOf(const std::string& name, const Names& strays) {
    const GroupFileData b{{{"Name", 1}, {"Phone", 2}}, {{"Ann", "123"}}, {80, 120}};
    PutGroups({{"A", kA}, {name, b}}, 1);
    GroupFileData edited = b;
    {
        MessageBoxRecorder boxes;
        MainWindow window;
        CMainDlg& dlg = window.Open();
        ASSERT_EQ(dlg.Store().m_recordCount, 1);
        TypeIntoField(dlg, 1, "555");
        window.ChooseGroup(0);
        edited.records[0][1] = "555";
        EXPECT_EQ(TempFolder::Get(name.c_str()), edited.Bytes());

        window.ChooseGroup(1);
        EXPECT_EQ(StdString(dlg.RecordList().GetItemText(0, 1)), "555");
        TypeIntoField(dlg, 0, "Ева");
        window.Close();
        edited.records[0][0] = "Ева";
        EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    }
    EXPECT_EQ(TempFolder::Get(name.c_str()), edited.Bytes());
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 1, {"A", name}));
    Names expected = strays;
    expected.insert(expected.end(), {"A", name, "fileconfig.ctrl"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TempFolder::Names(), expected);
}

class LongGroupName : public ::testing::TestWithParam<std::string> {
protected:
    TempFolder folder;
};

TEST_P(LongGroupName, Saves) { ExpectSavesOf(GetParam(), {}); }

// Up to 255 bytes, the most a name may have (Wine keeps names as UTF-8, where
// each Cyrillic letter takes two bytes: the Cyrillic one is shorter).
INSTANTIATE_TEST_SUITE_P(, LongGroupName,
                         ::testing::Values("Группа " + Letters(237), Letters(250), Letters(255)),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.size()); });

// A read-only file and a folder at the first two temporary names of B's save.
TEST_F(GroupFileNames, StrayFilesAtTheTemporaryNamesDoNotBlockTheSave) {
    const std::string folderStray = StdString(SaveTempName("B", 0));
    const std::string fileStray = StdString(SaveTempName("B", 1));
    ::CreateDirectoryA(folderStray.c_str(), nullptr);
    TempFolder::Put(fileStray.c_str(), "stray");
    ::SetFileAttributesA(fileStray.c_str(), FILE_ATTRIBUTE_READONLY);

    ExpectSavesOf("B", {folderStray + "\\", fileStray});
    EXPECT_EQ(TempFolder::Get(fileStray.c_str()), "stray");
}

}  // namespace
