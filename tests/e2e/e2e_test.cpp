// The real tolvek.exe in its own process, started in a temporary folder and
// driven from outside through window messages; checked through its files
// after it has closed. The program's path is the first argument.
#include "e2e/program_windows.h"
#include "res/resource.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_programPath;

// A Unix path (as ctest passes it) becomes the Wine drive path Z:\...
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

class RunningProgram {
public:
    RunningProgram() {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        char folder[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, folder);
        std::string command = "\"" + g_programPath + "\"";
        m_started = CreateProcessA(g_programPath.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder, &startup, &m_process) != FALSE;
        for (int i = 0; m_started && !m_main && i < 300; ++i) {
            m_main = FindMainWindow(m_process.dwProcessId);
            if (!m_main)
                Sleep(50);
        }
    }
    ~RunningProgram() {
        if (m_started && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 1);
        if (m_started) {
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }

    HWND Main() const { return m_main; }
    HWND Item(int id) const { return GetDlgItem(m_main, id); }

    void ChooseGroup(int index) {
        SendMessageA(Item(IDC_GROUP_COMBO), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(m_main, WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(Item(IDC_GROUP_COMBO)));
    }
    void Click(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    // Types into the panel's edit for property `property` (the edits live on the panel's canvas).
    void Type(int property, const char* text) {
        const HWND edit = FindDescendant(m_main, IDC_FIELD_EDIT_FIRST + property);
        ASSERT_NE(edit, nullptr);
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // Closes the window as the close box does and waits for the program to end.
    bool CloseAndWait() {
        PostMessageA(m_main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return WaitForSingleObject(m_process.hProcess, 30000) == WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION m_process = {};
    bool m_started = false;
    HWND m_main = nullptr;
};

// Two groups, "Друзья" (two properties, one record) and "Work" (empty).
struct TwoGroups {
    std::string list = FileBytes().Int32(2).Int32(0).Str("Друзья").Str("Work").String();
    std::string friends = FileBytes()
                              .Int32(2).Str("Имя").Int32(11).Str("Телефон").Int32(-3)
                              .Int32(1).Str("Анна").Str("+7 495 123")
                              .Int32(140).Int32(90)
                              .String();
    std::string work = FileBytes().Int32(0).Int32(0).String();

    TwoGroups() {
        TempFolder::Put("fileconfig.ctrl", list);
        TempFolder::Put("Друзья", friends);
        TempFolder::Put("Work", work);
    }
};

TEST(EndToEnd, SwitchingGroupsAndClosingWritesTheFilesByteForByte) {
    TempFolder folder;
    TwoGroups files;
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        program.ChooseGroup(1);
        program.ChooseGroup(0);
        program.ChooseGroup(1);
        ASSERT_TRUE(program.CloseAndWait());
    }
    EXPECT_EQ(TempFolder::Get("Друзья"), files.friends);
    EXPECT_EQ(TempFolder::Get("Work"), files.work);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), FileBytes().Int32(2).Int32(1).Str("Друзья").Str("Work").String());
    EXPECT_EQ(TempFolder::Names(), (std::vector<std::string>{"Work", "fileconfig.ctrl", "Друзья"}));
}

TEST(EndToEnd, AddedAndTypedRecordIsSavedAcrossASwitchAndAtClose) {
    TempFolder folder;
    TwoGroups files;
    {
        RunningProgram program;
        ASSERT_NE(program.Main(), nullptr) << "the main window did not appear";
        program.Click(IDC_ADD_RECORD);
        program.Type(0, "Борис");
        program.Type(1, "555-01");
        program.ChooseGroup(1);
        program.ChooseGroup(0);
        program.Click(IDC_ADD_RECORD);
        program.Type(1, "x");
        ASSERT_TRUE(program.CloseAndWait());
    }
    const std::string expected = FileBytes()
                                     .Int32(2).Str("Имя").Int32(11).Str("Телефон").Int32(-3)
                                     .Int32(3)
                                     .Str("Анна").Str("+7 495 123")
                                     .Str("Борис").Str("555-01")
                                     .Str("New Record").Str("x")
                                     .Int32(140).Int32(90)
                                     .String();
    EXPECT_EQ(TempFolder::Get("Друзья"), expected);
    EXPECT_EQ(TempFolder::Get("Work"), files.work);
    EXPECT_EQ(TempFolder::Get("fileconfig.ctrl"), files.list);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: e2e_tests PATH_OF_TOLVEK_EXE\n");
        return 2;
    }
    g_programPath = WindowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
