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
#include <cctype>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

const GroupFileData kA{{{"Имя", 7}}, {{"Боб"}}, {90}};

// ---------------------------------------------------------------------------
// Names that reach no group file: the group stays in the list, nothing is
// opened at start-up or saved when another group is chosen, nothing is reported.

// Starts on the group list [A, `name`] with `name` open, then chooses A and
// closes; checks that the name was never read nor written through.
void ExpectGroupWithoutAFile(const std::string& name, const Names& filesBefore) {
    TempFolder::Put("A", kA.Bytes());
    TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 1, {"A", name}));
    MessageBoxRecorder boxes;
    MainWindow window;
    CMainDlg& dlg = window.Open();
    EXPECT_EQ(window.ComboItems(), (Names{"A", name}));
    EXPECT_EQ(window.ComboSelection(), 1);
    EXPECT_EQ(window.ListColumnCount(), 0);  // nothing was loaded
    EXPECT_EQ(dlg.Store().m_propertyCount, 0);

    window.ChooseGroup(0);  // saving the open group writes nothing
    EXPECT_EQ(dlg.Store().m_recordCount, 1);
    window.Close();

    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    EXPECT_EQ(TempFolder::Get("A"), kA.Bytes());
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), GroupListBytes(2, 0, {"A", name}));
    Names after = filesBefore;
    after.insert(after.end(), {"A", "fileconfig.ctrl"});
    std::sort(after.begin(), after.end());
    EXPECT_EQ(TempFolder::Names(), after);
}

// Windows (and Wine) open these as devices: the serial port, the console, the
// null device. Reading one shows up as an error box, or as a test that hangs.
class DeviceGroupName : public ::testing::TestWithParam<const char*> {
protected:
    TempFolder folder;
};

TEST_P(DeviceGroupName, IsAGroupWithoutAFile) { ExpectGroupWithoutAFile(GetParam(), {}); }

INSTANTIATE_TEST_SUITE_P(, DeviceGroupName,
                         ::testing::Values("COM1 .txt", "AUX .txt", "NUL .txt", "CONIN$ .a", "con  .x", "LPT1 .dat"),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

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
    ExpectGroupWithoutAFile(alias, {});
}

// The program's own file, here reached through a hard link in the data folder.
TEST_F(GroupFileNames, ProgramsOwnFileIsAGroupWithoutAFile) {
    char program[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    ASSERT_TRUE(::CreateHardLinkA("tolvek.exe", program, nullptr));
    const std::string before = TempFolder::Get("tolvek.exe").value_or("");
    ExpectGroupWithoutAFile("tolvek.exe", {"tolvek.exe"});
    EXPECT_EQ(TempFolder::Get("tolvek.exe"), before);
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
